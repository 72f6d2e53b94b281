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
  // Brightness and the filters follow at the block's pace: their change is slow.
  const float revs = std::clamp(std::max(rpm_, 1.0f) / 7000.0f, 0.0f, 1.0f);
  const float tone = OnePole(voice_.toneHz + voice_.openHz * (0.35f * revs + 0.65f * load_));
  const float dcBlock = OnePole(25);
  const float firingPerRpm = static_cast<float>(voice_.cylinders) / 2 / 60 / kRate;
  const float knockFade = std::exp(-1 / (0.0025f * kRate));
  const float gain = voice_.level * (0.6f + 0.4f * revs) * 2.5f;
  // The state in locals for the loop: the compiler need not store it back at every
  // sample in case `out` overlaps it.
  float rpmNow = rpm_, loadNow = load_, phase = phase_, pulse = pulse_, knock = knock_;
  float low1 = low1_, low2 = low2_, dc = dc_, cut = cut_;
  int cylinder = cylinder_;
  uint32_t noise = noise_;
  for (int i = 0; i < frames; ++i) {
    rpmNow += (rpm - rpmNow) * glide;
    float loadTarget = load;
    if (limiter) {
      // Fuel cut about 14 times a second: the engine stutters against the limiter.
      cut += 1 / kRate;
      if (cut > 0.07f) cut -= 0.07f;
      if (cut > 0.035f) loadTarget = 0;
    }
    loadNow += (loadTarget - loadNow) * glide;

    const float step = rpmNow * firingPerRpm;
    phase += step;
    if (phase >= 1) {
      phase -= 1;
      if (++cylinder == voice_.cylinders) cylinder = 0;
      pulse = strength_[cylinder] * (0.55f + 0.45f * loadNow);
      knock = voice_.knock * (0.35f + 0.65f * loadNow);
    }
    // Each pulse dies away across its slot, faster for a sharper voice.
    pulse *= 1 - voice_.sharpness * step;
    noise = noise * 1664525u + 1013904223u;
    const float hiss = static_cast<float>(static_cast<int32_t>(noise)) * (1.0f / 2147483648.0f);
    knock *= knockFade;
    const float x = pulse + hiss * (knock + 0.04f + 0.08f * loadNow);

    // The exhaust: two poles of low-pass, then the steady part taken off.
    low1 += (x - low1) * tone;
    low2 += (low1 - low2) * tone;
    dc += (low2 - dc) * dcBlock;
    out[i] = (low2 - dc) * gain * (0.55f + 0.45f * loadNow);
  }
  rpm_ = rpmNow;
  load_ = loadNow;
  phase_ = phase;
  pulse_ = pulse;
  knock_ = knock;
  low1_ = low1;
  low2_ = low2;
  dc_ = dc;
  cut_ = cut;
  cylinder_ = cylinder;
  noise_ = noise;
}

}  // namespace game
