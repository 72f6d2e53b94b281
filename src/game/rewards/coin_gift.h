#pragma once
// The one-time gift: its button pays 2,500 coins once in the life of the save and then
// never shows again.
#include "engine/ref.h"
#include "game/save/scrambled_prefs.h"

namespace game {

class FRI : public engine::Component {
 public:
  static constexpr int32_t kGiftCoins = 2500;

  engine::Ref<ScrambledPrefs> prefs;
  engine::Ref<engine::GameObject> FRI_BTN;
  engine::Ref<engine::GameObject> Ad;

  void Claim();

 protected:
  void OnCreated() override;
};

}  // namespace game
