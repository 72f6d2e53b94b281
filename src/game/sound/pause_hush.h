#pragma once
// A car's sounds hush while the game is paused (time scale 0: the pause panel, the job
// board, a station, the full map hold the game) and come back when it goes on: a short
// fade, then the source is paused where it stood, and on resuming it plays on from
// there and fades back in.
#include "engine/audio/audio_source.h"
#include "engine/time.h"

namespace game {

class PauseHush {
 public:
  static constexpr float kFadeSeconds = 0.15f;

  // This frame's share of the sound's volume, 0 once hushed; pauses `source` then and
  // resumes it when the game does.
  float Step(const engine::Time& time, engine::AudioSource& source);

 private:
  float level_ = 1;
};

}  // namespace game
