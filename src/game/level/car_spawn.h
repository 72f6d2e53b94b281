#pragma once
// Puts the selected car into the level like SpawnInLevel (without touching "AD") and
// shows that car's logo and name on the level's screen. `update` and `NL` show them
// again (for the current car, or for the car index given).
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/level/car_template.h"

namespace game {

class CarSpawn : public engine::Component {
 public:
  engine::Ref<engine::Image> CarLogo;
  engine::Ref<engine::Text> CarName;
  std::vector<std::string> CarsNameUI;
  std::vector<std::shared_ptr<engine::Sprite>> CarsLogo;
  std::vector<CarTemplate> Cars;
  int ID = 0;
  engine::Ref<engine::GameObject> point;

  void update();
  void NL(int index);

  void Describe(engine::Fields& fields) const override;

 protected:
  void OnCreated() override;
};

}  // namespace game
