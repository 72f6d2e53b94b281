/*
 * Steps a volume level by unscaled time, since scaled time stands still in a pause, and pauses the
 * source only at zero.
 */
#include "game/sound/pause_hush.h"

#include <algorithm>

namespace game {

float PauseHush::Step(const engine::Time& time, engine::AudioSource& source) {
  const bool held = time.timeScale == 0;
  const float step = time.unscaledDeltaTime / kFadeSeconds;
  level_ = std::clamp(level_ + (held ? -step : step), 0.0f, 1.0f);
  if (held && level_ <= 0 && source.isPlaying()) source.Pause();
  if (!held && source.paused()) source.UnPause();
  return level_;
}

}  // namespace game
