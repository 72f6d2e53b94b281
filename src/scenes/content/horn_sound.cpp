#include "scenes/content/horn_sound.h"

#include <cmath>

namespace content {
namespace {

constexpr int kRate = 22050;
// A whole number of cycles of every tone, so the clip loops without a seam for as long
// as the horn is held.
constexpr float kSeconds = 1.0f;
constexpr double kTwoPi = 6.283185307179586;

std::shared_ptr<const engine::AudioClip> BuildHornSound() {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = "Horn";
  clip->sampleRate = kRate;
  clip->channels = 1;
  const int frames = static_cast<int>(kRate * kSeconds);
  clip->samples.reserve(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Two reedy tones: a few odd harmonics each, softly clipped like a horn's diaphragm.
    // Every tone is at 0 where the clip starts, so the horn starts without a click.
    double v = 0;
    for (double f : {415.0, 523.0})
      for (int h = 1; h <= 5; h += 2) v += std::sin(kTwoPi * f * h * t) / h;
    clip->samples.push_back(static_cast<float>(std::tanh(v * 0.9) * 0.45));
  }
  return clip;
}

}  // namespace

std::shared_ptr<const engine::AudioClip> HornSound() {
  static const auto clip = BuildHornSound();
  return clip;
}

}  // namespace content
