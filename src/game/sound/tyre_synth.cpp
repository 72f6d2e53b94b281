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
  const float target = std::clamp(slip, 0.0f, 1.0f);
  // The state in locals for the loop (see EngineSynth::Render).
  float level = level_, low1 = low1_, band1 = band1_, low2 = low2_, band2 = band2_;
  uint32_t noise = noise_;
  for (int i = 0; i < frames; i += 64) {
    // Pitch wanders over a few tenths of a semitone every ~60 ms, and the block's
    // filters follow it.
    if (--wanderLeft_ <= 0) {
      noise = noise * 1664525u + 1013904223u;
      wanderTo_ = static_cast<float>(noise >> 8) / 16777216.0f * 2 - 1;
      wanderLeft_ = 40;
    }
    wander_ += (wanderTo_ - wander_) * 0.05f;
    const float hz = (780 + 420 * target) * (1 + 0.04f * wander_);
    const float f1 = Tune(hz), f2 = Tune(hz * 1.93f);
    const int end = std::min(frames, i + 64);
    for (int k = i; k < end; ++k) {
      level += (target - level) * glide;
      noise = noise * 1664525u + 1013904223u;
      const float n = static_cast<float>(static_cast<int32_t>(noise)) * (1.0f / 2147483648.0f);
      low1 += f1 * band1;
      band1 += f1 * (n - low1 - kDamping * band1);
      low2 += f2 * band2;
      band2 += f2 * (n - low2 - kDamping * band2);
      const float loud = level * std::sqrt(std::max(level, 0.0f));
      out[k] = (band1 + 0.45f * band2) * loud * 0.05f;
    }
  }
  level_ = level;
  low1_ = low1;
  band1_ = band1;
  low2_ = low2;
  band2_ = band2;
  noise_ = noise;
}

}  // namespace game
