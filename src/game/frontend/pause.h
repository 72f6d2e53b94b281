#pragma once
// The pause panel: while it is shown the game stays frozen (time scale 0 every frame);
// Resume unfreezes it and hides the panel.
#include "engine/component.h"

namespace game {

class Pause : public engine::Component {
 public:
  void Resume();

 protected:
  void OnFrame() override;
};

}  // namespace game
