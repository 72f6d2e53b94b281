#pragma once
// A delivery zone, named with the destination code of the company where it stands.
// Hidden until a job switches it on; the player's car entering it opens the delivery
// dialog and pauses the game.
#include "engine/ref.h"

namespace game {

class GetBar : public engine::Component {
 public:
  engine::Ref<engine::GameObject> RedUI;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
