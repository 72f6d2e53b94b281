/*
 * Pays the gift when its button is pressed and moves both gift entries from "A" to "B", so a
 * second press pays nothing.
 */
#include "game/rewards/coin_gift.h"

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "game/save/coins.h"
#include "game/save/save_keys.h"

namespace game {

void FRI::OnCreated() {
  if (prefs->LoadString(keys::kGiftFri) == "B") FRI_BTN->SetActive(false);
  if (auto* button = FRI_BTN->GetComponent<engine::Button>()) button->AddListener([this] { Claim(); });
}

void FRI::Claim() {
  if (prefs->LoadString(keys::kGiftFri) != "A" || prefs->LoadString(keys::kGiftDrt) != "A") return;
  // Paying comes first: if the balance cannot be read, both entries stay "A" and the gift remains
  // claimable.
  if (!AddCoins(*prefs, kGiftCoins)) return;
  prefs->SaveString(keys::kGiftFri, "B");
  prefs->SaveString(keys::kGiftDrt, "B");
  Ad->SetActive(true);
  FRI_BTN->SetActive(false);
}

}  // namespace game
