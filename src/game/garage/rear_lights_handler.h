#pragma once
// The rear-light options of the car that is selected when the handler starts; cars 4
// and 7 have none, and for them the rear-light button is hidden.
#include <cstdint>
#include <vector>

#include "engine/ref.h"
#include "game/save/scrambled_prefs.h"

namespace game {

class RearLightsHandler : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> LightssEvent;  // by car index
  engine::Ref<ScrambledPrefs> prefs;
  engine::Ref<engine::GameObject> RearLightButton;
  int32_t ID = 0;

 protected:
  void OnStart() override;
};

}  // namespace game
