#pragma once
// Bound to buttons: opens a level through the "Loading" scene, or quits the game.
#include <string>

#include "engine/component.h"

namespace game {

class LevelLoader : public engine::Component {
 public:
  // Stores the level under "LVL" and shows the "Loading" scene at once.
  void LoadLevel(const std::string& levelName);
  void ExitApp();
};

}  // namespace game
