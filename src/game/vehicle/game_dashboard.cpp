/*
 * Clears the cargo flag at set-up, which also returns GameDriveCamera to its shorter follow
 * distance.
 */
#include "game/vehicle/game_dashboard.h"

#include "engine/engine.h"
#include "game/save/save_keys.h"

namespace game {

void GameDashboard::OnDashboardSetUp() { engine().prefs().SetInt(keys::kCarryingCargo, 0); }

}  // namespace game
