#pragma once
// The delivery dialog. OK pays 2,500 coins and ends the job: the flags go back to 0,
// the delivery zones hide, the pickup zones show, the dialog and the information panel
// close and the game runs again. A balance that does not parse stops the payment
// before anything changes (the dialog stays; the pause panel still leads out).
#include <vector>

#include "engine/ref.h"
#include "engine/ui/button.h"
#include "game/save/scrambled_prefs.h"

namespace game {

class RedBar : public engine::Component {
 public:
  static constexpr int32_t kDeliveryCoins = 2500;

  engine::Ref<ScrambledPrefs> prefs;
  engine::Ref<engine::GameObject> Etelaat;
  engine::Ref<engine::GameObject> RedUi;
  engine::Ref<engine::Button> Ok;
  std::vector<engine::Ref<engine::GameObject>> Red;
  std::vector<engine::Ref<engine::GameObject>> Green;

  void Pay();

 protected:
  void OnCreated() override;
};

}  // namespace game
