#pragma once
// Shows the tanker of the running job behind the truck: each frame, while "Hamel" is 1,
// the trailer numbered "Tanker" (1 to 8) is shown; while it is 0 every trailer hides.
#include <vector>

#include "engine/ref.h"
#include "game/save/scrambled_prefs.h"

namespace game {

class TankerManager : public engine::Component {
 public:
  engine::Ref<ScrambledPrefs> prefs;
  std::vector<engine::Ref<engine::GameObject>> Tankers;  // entry n - 1: tanker n

 protected:
  void OnFrame() override;
};

}  // namespace game
