/*
 * Resume also hides the panel, because OnFrame would otherwise freeze time again.
 */
#include "game/frontend/pause.h"

#include "engine/engine.h"
#include "engine/game_object.h"

namespace game {

void Pause::OnFrame() { engine().time().timeScale = 0; }

void Pause::Resume() {
  engine().time().timeScale = 1;
  gameObject().SetActive(false);
}

}  // namespace game
