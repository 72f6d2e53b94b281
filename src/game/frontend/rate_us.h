#pragma once
// Counts how often it has started; on the fifth start it shows the rate panel once.
#include "engine/ref.h"
#include "engine/ui/button.h"

namespace game {

class RateUs : public engine::Component {
 public:
  engine::Ref<engine::GameObject> RateUS;
  engine::Ref<engine::Button> CloseRate;

 protected:
  void OnCreated() override;
};

}  // namespace game
