#pragma once
// The start page: the player picks free drive, drift or ramp; the choice is stored
// under "RACE" and the level is opened through the loading scene.
#include <string>

#include "engine/ref.h"
#include "engine/ui/button.h"
#include "game/frontend/level_loader.h"

namespace game {

class ModeSelect : public engine::Component {
 public:
  engine::Ref<engine::Button> FreeDriveBTN;
  engine::Ref<engine::Button> DriftBTN;
  engine::Ref<engine::Button> RampBTN;
  engine::Ref<LevelLoader> Loader;
  // The level scene each mode opens.
  std::string CityLevel;
  std::string DriftLevel;
  std::string RampLevel;

  void StartMode(const std::string& mode, const std::string& level);

 protected:
  void OnCreated() override;
};

}  // namespace game
