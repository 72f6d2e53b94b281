/*
 * Links the stored graphics value to the renderer's quality level, which falls as the value rises:
 * 1 gives 5, 3 gives 0.
 */
#include "game/settings/graphic.h"

#include "engine/engine.h"
#include "game/save/save_keys.h"

namespace game {

std::optional<int> QualityLevelFor(int32_t graphicValue) {
  switch (graphicValue) {
    case 1: return 5;
    case 2: return 2;
    case 3: return 0;
    default: return std::nullopt;
  }
}

Graphic::Graphic()
    : SettingToggle(keys::kGraphics, {{1, "jI\xC3\x84p", 3},
                                      {2, "\xC3\xB4w\xC2\xBCT\xC2\xB6", 1},
                                      {3, "\xC2\xB8\xC3\x83\xC3\x84IQ", 2}}) {}

void Graphic::OnFirstCreation() { engine().renderSettings().qualityLevel = 5; }

// The dereference relies on each value in the constructor's cycle having a level, so a new step
// needs a case in QualityLevelFor too.
void Graphic::Apply(const ToggleStep& step) { engine().renderSettings().qualityLevel = *QualityLevelFor(step.value); }

}  // namespace game
