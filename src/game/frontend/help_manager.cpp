/*
 * Keeps the dismissal in the engine's prefs: a flag reading 0 shows the panel, and OK stores 1.
 */
#include "game/frontend/help_manager.h"

#include "engine/engine.h"
#include "game/save/save_keys.h"

namespace game {

void HelpManager::OnCreated() {
  if (engine().prefs().GetInt(keys::kHelpDismissed) == 0) HelpUI->SetActive(true);
  OK->AddListener([this] {
    engine().prefs().SetInt(keys::kHelpDismissed, 1);
    HelpUI->SetActive(false);
  });
}

}  // namespace game
