/*
 * Settles the job when OK is clicked, reversing what MenuBar::Bargiry set up.
 */
#include "game/cargo/red_bar.h"

#include "engine/engine.h"
#include "game/save/coins.h"
#include "game/save/save_keys.h"

namespace game {

void RedBar::OnCreated() {
  if (Ok) Ok->AddListener([this] { Pay(); });
}

void RedBar::Pay() {
  if (!AddCoins(*prefs, kDeliveryCoins)) return;
  if (Etelaat) Etelaat->SetActive(false);
  // TankerManager hides the trailers once this reads 0.
  prefs->SaveInt(keys::kCarryingCargo, 0);
  prefs->SaveInt(keys::kTanker, 0);
  // Hiding the whole list spares looking up which zone was the destination.
  for (auto& zone : Red)
    if (zone) zone->SetActive(false);
  for (auto& zone : Green)
    if (zone) zone->SetActive(true);
  if (RedUi) RedUi->SetActive(false);
  engine().time().timeScale = 1;
}

}  // namespace game
