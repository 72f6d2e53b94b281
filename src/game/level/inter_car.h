#pragma once
// On a piece of a car's cabin: its mesh is drawn unless the drive camera is in one of
// its outside views ("InCar" 0), read before every picture.
#include "engine/component.h"

namespace game {

class InterCar : public engine::Component {
 protected:
  void OnBeforeDraw() override;
};

}  // namespace game
