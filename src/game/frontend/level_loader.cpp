/*
 * Hands the chosen level over through the prefs, stored before the loading scene opens.
 */
#include "game/frontend/level_loader.h"

#include "engine/engine.h"
#include "game/frontend/loading.h"
#include "game/save/save_keys.h"

namespace game {

void LevelLoader::LoadLevel(const std::string& levelName) {
  engine().prefs().SetString(keys::kLevel, levelName);
  engine().scenes().LoadNow(Loading::kSceneName);
}

void LevelLoader::ExitApp() { engine().app().Quit(); }

}  // namespace game
