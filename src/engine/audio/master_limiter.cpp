#include "engine/audio/master_limiter.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/sound_generator.h"

namespace engine {
namespace {

// Per-frame steps of the gain towards its target: down in about 2 ms, up in about 200 ms.
const float kAttack = 1 - std::exp(-1.0f / (0.002f * kMixRate));
const float kRelease = 1 - std::exp(-1.0f / (0.2f * kMixRate));

}  // namespace

float SoftCeiling(float x) {
  constexpr float kRoom = MasterLimiter::kCeiling - MasterLimiter::kThreshold;
  const float size = std::abs(x);
  if (size <= MasterLimiter::kThreshold) return x;
  const float bent = MasterLimiter::kThreshold + kRoom * std::tanh((size - MasterLimiter::kThreshold) / kRoom);
  return std::copysign(std::min(bent, MasterLimiter::kCeiling), x);
}

void MasterLimiter::Process(std::vector<float>& stereo) {
  const std::size_t frames = stereo.size() / 2;
  gains_.resize(frames + 1);
  float gain = gain_;
  for (std::size_t i = 0; i < frames; ++i) {
    gains_[i] = gain;
    float& left = stereo[2 * i];
    float& right = stereo[2 * i + 1];
    const float peak = std::max(std::abs(left), std::abs(right));
    // The gain that would bring this frame down to the threshold; 1 while it is below.
    const float target = peak > kThreshold ? kThreshold / peak : 1.0f;
    if (target != gain) gain += (target - gain) * (target < gain ? kAttack : kRelease);
    // Close enough to 1 is 1, so sound under the threshold passes bit for bit again.
    if (gain > 0.999f) gain = 1;
    if (gain != 1 || peak > kThreshold) {
      left = SoftCeiling(left * gain);
      right = SoftCeiling(right * gain);
    }
  }
  gains_[frames] = gain;
  gain_ = gain;
}

void MasterLimiter::Keep(std::size_t frames) {
  if (gains_.empty()) return;
  gain_ = gains_[std::min(frames, gains_.size() - 1)];
}

}  // namespace engine
