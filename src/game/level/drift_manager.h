#pragma once
// The drift button: each click switches the kit's handling between racing and drift
// (any other behaviour found at a click becomes racing), green while drifting, white
// otherwise. A level with it starts in racing.
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui/button.h"

namespace game {

class DriftManager : public engine::Component {
 public:
  engine::Ref<engine::Button> DriftBTN;

  void ChangeRace();

 protected:
  void OnCreated() override;
};

}  // namespace game
