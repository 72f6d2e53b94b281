#pragma once
// The level's traffic switch, when created, after the stored traffic preset ("Traffic"):
// 1 both road groups off; 2 Road1 on; 3 Road2 on; 4 both on. Any other value (0 before
// the settings page was ever opened) leaves them as the scene has them.
#include "engine/component.h"
#include "engine/ref.h"

namespace game {

class TrafficControllSET : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Road1, Road2;

 protected:
  void OnCreated() override;
};

}  // namespace game
