#include "game/sound/tyre_synth.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

constexpr float kRate = static_cast<float>(engine::kMixRate);
constexpr float kPi = 3.14159265f;

// A state-variable filter's frequency factor.
float Tune(float hz) { return 2 * std::sin(kPi * std::min(hz, kRate / 6) / kRate); }

}  // namespace

void TyreSynth::Render(float* out, int frames) {
  const float glide = 1 - std::exp(-1 / (0.03f * kRate));
  constexpr float kDamping = 0.08f;  // narrow bands: a tone more than a hiss
  for (int i = 0; i < frames; i += 64) {
    // Pitch wanders over a few tenths of a semitone every ~60 ms, and the block's
    // filters follow it.
    if (--wanderLeft_ <= 0) {
      noise_ = noise_ * 1664525u + 1013904223u;
      wanderTo_ = static_cast<float>(noise_ >> 8) / 16777216.0f * 2 - 1;
      wanderLeft_ = 40;
    }
    wander_ += (wanderTo_ - wander_) * 0.05f;
    const float hz = (780 + 420 * std::clamp(slip, 0.0f, 1.0f)) * (1 + 0.04f * wander_);
    const float f1 = Tune(hz), f2 = Tune(hz * 1.93f);
    const int end = std::min(frames, i + 64);
    for (int k = i; k < end; ++k) {
      level_ += (slip - level_) * glide;
      noise_ = noise_ * 1664525u + 1013904223u;
      const float n = static_cast<float>(static_cast<int32_t>(noise_)) * (1.0f / 2147483648.0f);
      low1_ += f1 * band1_;
      band1_ += f1 * (n - low1_ - kDamping * band1_);
      low2_ += f2 * band2_;
      band2_ += f2 * (n - low2_ - kDamping * band2_);
      const float loud = level_ * std::sqrt(std::max(level_, 0.0f));
      out[k] = (band1_ + 0.45f * band2_) * loud * 0.05f;
    }
  }
}

}  // namespace game
