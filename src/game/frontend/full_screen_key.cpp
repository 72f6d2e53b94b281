/*
 * Flips the full-screen flag in the engine's shared render settings when F11 goes down.
 */
#include "game/frontend/full_screen_key.h"

#include "engine/engine.h"

namespace game {

void FullScreenKey::OnFrame() {
  if (!engine().input().GetKeyDown("f11")) return;
  engine::RenderSettings& settings = engine().renderSettings();
  settings.fullScreen = !settings.fullScreen;
}

}  // namespace game
