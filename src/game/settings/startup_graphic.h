#pragma once
// Puts the graphics preset that the player chose ("GRAPHIC" 1 to 3) in force when the
// game starts, so a lighter preset holds from the first frame and not only once the
// settings page has been opened. Any other value keeps the engine's default.
#include "engine/component.h"

namespace game {

class StartupGraphic : public engine::Component {
 protected:
  void OnCreated() override;
};

}  // namespace game
