#pragma once
// On a piece of a car's outside body: its mesh is drawn unless the drive camera is in
// the first-person view ("InCar" 1), read before every picture.
#include "engine/component.h"

namespace game {

class OutCar : public engine::Component {
 protected:
  void OnBeforeDraw() override;
};

}  // namespace game
