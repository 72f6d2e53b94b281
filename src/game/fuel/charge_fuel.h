#pragma once
// The refuel panel of a fuel station. Buy pays 400, fills the player's tank to 100
// (the engine is not started), closes the panel and resumes the game; Close only closes
// and resumes. Buy is clickable exactly when the balance is at least 400, and checks
// the balance itself too.
#include "engine/ref.h"
#include "engine/ui/button.h"
#include "game/save/scrambled_prefs.h"

namespace game {

class ChargeFuel : public engine::Component {
 public:
  engine::Ref<ScrambledPrefs> prefs;
  engine::Ref<engine::GameObject> ChargeFuelUI;
  engine::Ref<engine::Button> Buy, Close;

  void BuyFuel();

 protected:
  void OnCreated() override;
  void OnFrame() override;
};

}  // namespace game
