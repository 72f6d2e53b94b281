/*
 * Narrows trigger contacts to the player's car body before it opens the panel and stops time.
 */
#include "game/fuel/fuel_helper.h"

#include "engine/engine.h"
#include "game/cargo/send_bar.h"

namespace game {

void FuelHelper::OnTriggerEnter(engine::Collider& other) {
  if (!IsPlayerCarBody(other)) return;
  if (GhargeFuel) GhargeFuel->SetActive(true);
  engine().time().timeScale = 0;
}

}  // namespace game
