#include "game/sound/engine_synth.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

constexpr float kRate = static_cast<float>(engine::kMixRate);
constexpr float kTwoPi = 6.2831853f;

// {profile, cylinders, sharpness, unevenness, knock, toneHz, openHz, level}
constexpr EngineVoice kVoices[] = {
    {"Hatch", 4, 5.0f, 0.12f, 0.05f, 700, 2600, 0.30f},       // a buzzy four
    {"Sports", 6, 7.0f, 0.10f, 0.04f, 1100, 4200, 0.30f},     // a howling six
    {"Muscle", 8, 4.0f, 0.45f, 0.06f, 450, 1800, 0.36f},      // a burbling V8
    {"Van", 4, 4.0f, 0.15f, 0.45f, 500, 1500, 0.30f},         // a four-cylinder diesel
    {"Truck", 6, 3.5f, 0.20f, 0.70f, 320, 1100, 0.38f},       // a big six diesel
    {"HeavyTruck", 6, 3.0f, 0.25f, 0.80f, 260, 900, 0.40f},   // bigger still
};

float OnePole(float hz) { return 1 - std::exp(-kTwoPi * hz / kRate); }

}  // namespace

const EngineVoice& EngineVoiceFor(std::string_view profile) {
  for (const EngineVoice& voice : kVoices)
    if (voice.profile == profile) return voice;
  return kVoices[0];
}

EngineSynth::EngineSynth(const EngineVoice& voice) : voice_(voice) {
  voice_.cylinders = std::clamp(voice_.cylinders, 1, static_cast<int>(strength_.size()));
  // Fixed per voice, so an engine sounds the same every time it starts.
  for (int i = 0; i < voice_.cylinders; ++i) {
    const float wobble = std::sin(static_cast<float>(i) * 2.4f + static_cast<float>(voice_.cylinders));
    strength_[i] = 1 - voice_.unevenness * (0.5f + 0.5f * wobble);
  }
}

void EngineSynth::Render(float* out, int frames) {
  if (rpm_ <= 0) rpm_ = rpm;
  const float glide = OnePole(8);  // ~20 ms
  const float rpmNow = std::max(rpm_, 1.0f);
  // Brightness and the filters follow at the block's pace: their change is slow.
  const float revs = std::clamp(rpmNow / 7000.0f, 0.0f, 1.0f);
  const float tone = OnePole(voice_.toneHz + voice_.openHz * (0.35f * revs + 0.65f * load_));
  const float dcBlock = OnePole(25);
  const float slotsPerMinute = static_cast<float>(voice_.cylinders) / 2;
  const float knockFade = std::exp(-1 / (0.0025f * kRate));
  for (int i = 0; i < frames; ++i) {
    rpm_ += (rpm - rpm_) * glide;
    float loadTarget = load;
    if (limiter) {
      // Fuel cut about 14 times a second: the engine stutters against the limiter.
      cut_ += 1 / kRate;
      if (cut_ > 0.07f) cut_ -= 0.07f;
      if (cut_ > 0.035f) loadTarget = 0;
    }
    load_ += (loadTarget - load_) * glide;

    const float firingHz = rpm_ / 60 * slotsPerMinute;
    const float step = firingHz / kRate;
    phase_ += step;
    if (phase_ >= 1) {
      phase_ -= 1;
      cylinder_ = (cylinder_ + 1) % voice_.cylinders;
      pulse_ = strength_[cylinder_] * (0.55f + 0.45f * load_);
      knock_ = voice_.knock * (0.35f + 0.65f * load_);
    }
    // Each pulse dies away across its slot, faster for a sharper voice.
    pulse_ *= 1 - voice_.sharpness * step;
    noise_ = noise_ * 1664525u + 1013904223u;
    const float noise = static_cast<float>(static_cast<int32_t>(noise_)) * (1.0f / 2147483648.0f);
    knock_ *= knockFade;
    float x = pulse_ + noise * (knock_ + 0.04f + 0.08f * load_);

    // The exhaust: two poles of low-pass, then the steady part taken off.
    low1_ += (x - low1_) * tone;
    low2_ += (low1_ - low2_) * tone;
    dc_ += (low2_ - dc_) * dcBlock;
    const float loudness = voice_.level * (0.55f + 0.45f * load_) * (0.6f + 0.4f * revs);
    out[i] = (low2_ - dc_) * loudness * 2.5f;
  }
}

}  // namespace game
