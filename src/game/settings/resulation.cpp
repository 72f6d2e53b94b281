/*
 * Turns the stored resolution value into a drawn size and writes it to the render settings; the
 * toggle's Apply goes through the free function ApplyResolution, so the sizes stay in one table.
 */
#include "game/settings/resulation.h"

#include "engine/engine.h"
#include "game/save/save_keys.h"

namespace game {

std::optional<DrawSize> ResolutionFor(int32_t value) {
  switch (value) {
    case 1: return DrawSize{1280, 720};
    case 2: return DrawSize{900, 506};
    case 3: return DrawSize{770, 433};  // its label says 443
    default: return std::nullopt;
  }
}

void ApplyResolution(engine::RenderSettings& settings, int32_t value) {
  auto size = ResolutionFor(value);
  // A never-stored entry reads as 0, which has no size, so the present size stays.
  if (!size) return;
  settings.screenWidth = size->width;
  settings.screenHeight = size->height;
}

Resulation::Resulation()
    : SettingToggle(keys::kResolution, {{1, "1280*720", 2}, {2, "900*506", 3}, {3, "770*443", 1}}) {}

void Resulation::Apply(const ToggleStep& step) { ApplyResolution(engine().renderSettings(), step.value); }

}  // namespace game
