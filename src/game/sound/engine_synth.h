#pragma once
// An engine's sound made from its revs and its load, as it runs: each cylinder's firing
// is a pulse of exhaust pressure (a little different from cylinder to cylinder, which
// gives an engine its beat), with a burst of combustion noise (a diesel's knock), through
// an exhaust that opens up, brighter and louder, with the throttle. A voice sets the
// character: how many cylinders, how sharp and uneven the pulses, how much knock, how
// dark the pipe. The firing rate is revs / 60 x cylinders / 2, so a truck's six at
// 600-2,600 rpm drone at 30-130 Hz and a hatchback's four at 7,000 rpm howl at 230 Hz.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/audio/sound_generator.h"

namespace game {

struct EngineVoice {
  std::string_view profile;  // the handling profile that sounds like this
  int cylinders;
  float sharpness;   // how fast a firing's pulse dies within its slot: higher is raspier
  float unevenness;  // 0 smooth .. 1 each cylinder its own strength: the burble
  float knock;       // combustion noise at each firing, 0 petrol .. 1 diesel clatter
  float toneHz;      // the exhaust's brightness at idle without load
  float openHz;      // how much brighter it gets at full load and revs
  float level;       // loudness at full load and revs
};

// The voice for a handling profile ("Hatch" for one the table does not know).
const EngineVoice& EngineVoiceFor(std::string_view profile);

class EngineSynth : public engine::SoundGenerator {
 public:
  explicit EngineSynth(const EngineVoice& voice);

  // What the engine does now; the sound glides to it over some 20 ms.
  float rpm = 800;
  float load = 0;         // 0 coasting .. 1 full throttle
  bool limiter = false;   // the rev limiter cuts in and out

  const EngineVoice& voice() const { return voice_; }
  void Render(float* out, int frames) override;

 private:
  EngineVoice voice_;
  std::array<float, 8> strength_{};  // each cylinder's pulse
  float rpm_ = 0, load_ = 0;
  float phase_ = 0;     // in the current firing's slot, 0..1
  int cylinder_ = 0;
  float pulse_ = 0, knock_ = 0;
  float low1_ = 0, low2_ = 0, dc_ = 0;
  float cut_ = 0;       // time in the limiter's cut-in-and-out cycle
  uint32_t noise_ = 22695477u;
};

}  // namespace game
