/*
 * Turns one Escape press into at most one click: list order decides, and buttons that are unset,
 * hidden or disabled are passed over.
 */
#include "game/frontend/back_key.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"

namespace game {

void BackKey::OnFrame() {
  if (!engine().input().GetKeyDown("escape")) return;
  for (const auto& button : buttons) {
    if (!button || !button->interactable || !button->gameObject().activeInHierarchy()) continue;
    button->Click();
    return;
  }
}

}  // namespace game
