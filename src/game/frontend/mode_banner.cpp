/*
 * The stored mode is read once, on creation, so a mode stored later does not change a title
 * already shown.
 */
#include "game/frontend/mode_banner.h"

#include "engine/engine.h"
#include "game/save/save_keys.h"

namespace game {

const char* ModeTitleText(const std::string& mode) {
  if (mode == keys::kModeDrift) return "DRIFT";
  if (mode == keys::kModeRamp) return "RAMP JUMP";
  if (mode == keys::kModeCity) return "FREE DRIVE";
  return "";
}

void ModeBanner::OnCreated() { ModeTitle->text = ModeTitleText(engine().prefs().GetString(keys::kMode)); }

}  // namespace game
