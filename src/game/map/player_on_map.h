#pragma once
// The player's marker on the map: before every picture (also while paused) it takes
// the player's horizontal position, found afresh by the tag "_PLAYER", at a fixed
// height of -2180 in the marker's parent space, and turns to the way the car faces
// (its local +Z along the car's heading on the ground).
#include "engine/ref.h"

namespace game {

class PlayerOnMap : public engine::Component {
 public:
  static constexpr float kMarkerHeight = -2180;

  engine::Ref<engine::GameObject> obj;

 protected:
  void OnBeforeDraw() override;
};

}  // namespace game
