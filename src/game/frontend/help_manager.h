#pragma once
// The first-run help panel: shown on every start until the player has pressed OK once.
#include "engine/ref.h"
#include "engine/ui/button.h"

namespace game {

class HelpManager : public engine::Component {
 public:
  engine::Ref<engine::GameObject> HelpUI;
  engine::Ref<engine::Button> OK;

 protected:
  void OnCreated() override;
};

}  // namespace game
