/*
 * Each button hands its mode and level to StartMode, which stores the mode before it asks for the
 * level, so the new level can read it.
 */
#include "game/frontend/mode_select.h"

#include "engine/engine.h"
#include "game/save/save_keys.h"

namespace game {

void ModeSelect::OnCreated() {
  FreeDriveBTN->AddListener([this] { StartMode(keys::kModeCity, CityLevel); });
  DriftBTN->AddListener([this] { StartMode(keys::kModeDrift, DriftLevel); });
  RampBTN->AddListener([this] { StartMode(keys::kModeRamp, RampLevel); });
}

void ModeSelect::StartMode(const std::string& mode, const std::string& level) {
  engine().prefs().SetString(keys::kMode, mode);
  Loader->LoadLevel(level);
}

}  // namespace game
