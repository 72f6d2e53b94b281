#pragma once
// F11 switches between a window and full screen.
#include "engine/component.h"

namespace game {

class FullScreenKey : public engine::Component {
 protected:
  void OnFrame() override;
};

}  // namespace game
