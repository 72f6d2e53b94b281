#include "scenes/content/road_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/engine.h"

namespace content {
namespace {

constexpr int kRate = 44100;
constexpr double kTwoPi = 6.283185307179586;

class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed) {}
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(static_cast<int32_t>(state_)) * (1.0f / 2147483648.0f);
  }

 private:
  uint32_t state_;
};

float OnePole(double hz) { return static_cast<float>(1 - std::exp(-kTwoPi * hz / kRate)); }

std::shared_ptr<engine::AudioClip> MonoClip(const char* name, double seconds) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = name;
  clip->sampleRate = kRate;
  clip->channels = 1;
  clip->samples.assign(static_cast<std::size_t>(seconds * kRate), 0.0f);
  return clip;
}

// Scales the clip so that its loudest sample is `peak`.
void Normalise(engine::AudioClip& clip, float peak) {
  float loudest = 0;
  for (float s : clip.samples) loudest = std::max(loudest, std::abs(s));
  if (loudest > 0)
    for (float& s : clip.samples) s *= peak / loudest;
}

struct RoadSounds {
  std::shared_ptr<const engine::AudioClip> thump, cityBed;
};

}  // namespace

// A dull body blow: a low boom falling from 110 to 45 Hz under a short crunch of
// muffled noise, gone within a third of a second.
std::shared_ptr<const engine::AudioClip> BuildThumpSound() {
  auto clip = MonoClip("Thump", 0.4);
  Noise noise(987654321u);
  const float muffle = OnePole(1800);
  float low = 0;
  double phase = 0;
  for (std::size_t i = 0; i < clip->samples.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double hz = 45 + 65 * std::exp(-t / 0.05);
    phase += hz / kRate;
    const double attack = std::min(1.0, t / 0.002);
    const double boom = std::sin(kTwoPi * phase) * std::exp(-t / 0.09);
    low += (noise.Next() - low) * muffle;
    const double crunch = low * std::exp(-t / 0.03) * 2.2;
    clip->samples[i] = static_cast<float>((0.5 * boom + crunch) * attack);
  }
  Normalise(*clip, 0.65f);
  return clip;
}

// Distant traffic: a deep rumble and a band of far-off engines and tyres that swells
// and sinks slowly. Every swell repeats a whole number of times over the clip, and the
// filters run over the noise twice so that the end flows into the start.
std::shared_ptr<const engine::AudioClip> BuildCityBedSound() {
  constexpr double kSeconds = 8;
  auto clip = MonoClip("CityBed", kSeconds);
  const std::size_t frames = clip->samples.size();
  const float rumbleLow = OnePole(90), bandLow = OnePole(700), bandHigh = OnePole(220);
  float rumble = 0, rumble2 = 0, band = 0, bandBase = 0;
  for (int pass = 0; pass < 2; ++pass) {
    Noise noise(424242u);
    for (std::size_t i = 0; i < frames; ++i) {
      const float n = noise.Next();
      rumble += (n - rumble) * rumbleLow;
      rumble2 += (rumble - rumble2) * rumbleLow;
      band += (n - band) * bandLow;
      bandBase += (band - bandBase) * bandHigh;
      if (pass == 0) continue;
      const double t = static_cast<double>(i) / kRate;
      const double swell = 0.6 + 0.25 * std::sin(kTwoPi * t / kSeconds) + 0.15 * std::sin(kTwoPi * 3 * t / kSeconds + 1);
      clip->samples[i] = static_cast<float>(rumble2 * 6.0 + (band - bandBase) * 1.2 * swell);
    }
  }
  Normalise(*clip, 0.5f);
  return clip;
}

std::shared_ptr<const engine::AudioClip> ThumpSound(engine::Engine& engine) {
  auto& clip = engine.shared<RoadSounds>().thump;
  if (!clip) clip = BuildThumpSound();
  return clip;
}

std::shared_ptr<const engine::AudioClip> CityBedSound(engine::Engine& engine) {
  auto& clip = engine.shared<RoadSounds>().cityBed;
  if (!clip) clip = BuildCityBedSound();
  return clip;
}

}  // namespace content
