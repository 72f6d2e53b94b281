#pragma once
// The corner map: a camera high above the object tagged "_PLAYER", looking straight
// down with north up, drawn into its own corner of the screen over the driving view.
// It finds the player by tag before every picture, so a car spawned later is followed
// too.
#include "engine/component.h"

namespace kits {

class Minimap : public engine::Component {
 public:
  static constexpr const char* kFollowTag = "_PLAYER";
  float height = 120;  // metres above the player

 protected:
  void OnBeforeDraw() override;
};

}  // namespace kits
