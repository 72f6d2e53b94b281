/*
 * Applies the stored quality level once, on creation, through the same mapping as the settings
 * page's toggle.
 */
#include "game/settings/startup_graphic.h"

#include "engine/engine.h"
#include "game/save/save_keys.h"
#include "game/settings/graphic.h"

namespace game {

void StartupGraphic::OnCreated() {
  if (auto level = QualityLevelFor(engine().prefs().GetInt(keys::kGraphics)))
    engine().renderSettings().qualityLevel = *level;
}

}  // namespace game
