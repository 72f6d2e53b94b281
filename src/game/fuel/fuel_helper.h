#pragma once
// A fuel station's zone: the player's car entering it opens the station's refuel panel
// and pauses the game.
#include "engine/ref.h"

namespace game {

class FuelHelper : public engine::Component {
 public:
  engine::Ref<engine::GameObject> GhargeFuel;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
