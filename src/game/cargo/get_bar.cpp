/*
 * Opens the dialog and stops game time, which RedBar::Pay sets running again.
 */
#include "game/cargo/get_bar.h"

#include "engine/engine.h"
#include "game/cargo/send_bar.h"

namespace game {

void GetBar::OnTriggerEnter(engine::Collider& other) {
  if (!IsPlayerCarBody(other)) return;
  if (RedUI) RedUI->SetActive(true);
  engine().time().timeScale = 0;
}

}  // namespace game
