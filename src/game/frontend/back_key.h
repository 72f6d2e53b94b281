#pragma once
// The Escape key (and a phone's back key, which reads as Escape): clicks the first of
// its buttons that is shown and can be clicked, so Escape leaves the open page or pauses.
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace engine {
class Button;
}

namespace game {

class BackKey : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Button>> buttons;  // the most specific first

 protected:
  void OnFrame() override;
};

}  // namespace game
