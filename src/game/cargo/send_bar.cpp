/*
 * Answers the player's car body only, known by its tag. Entering stores the destination index and
 * yard name that MenuBar::Destination combines; leaving closes the board and resumes time but
 * keeps both.
 */
#include "game/cargo/send_bar.h"

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "game/cargo/companies.h"
#include "game/save/save_keys.h"

namespace game {

bool IsPlayerCarBody(const engine::Collider& collider) { return collider.gameObject().tag() == kCarBodyTag; }

void SendBar::OnTriggerEnter(engine::Collider& other) {
  if (!IsPlayerCarBody(other)) return;
  engine::Random& random = engine().random();
  prefs->SaveInt(keys::kUnusedRandom, random.Range(0, 19));
  // The upper bound is excluded, so 7 draws 0 to 6.
  prefs->SaveInt(keys::kDestination, random.Range(0, cargo::kDestinationsPerCompany));
  if (SendUI) SendUI->SetActive(true);
  engine().time().timeScale = 0;
  if (Place) Place->PlaceName = InPlaceName;
}

void SendBar::OnTriggerExit(engine::Collider& other) {
  if (!IsPlayerCarBody(other)) return;
  if (SendUI) SendUI->SetActive(false);
  engine().time().timeScale = 1;
}

}  // namespace game
