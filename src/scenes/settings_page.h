#pragma once
// The settings page's five toggles (graphics, resolution, view distance, traffic,
// steering input) in the page's panel: a caption and a button per row, the button's
// label showing the stored choice. A stage of the garage recipe, after the pages exist.
#include "engine/scene.h"
#include "engine/stage_result.h"

namespace scenes {

// Fails when a page object it builds on is missing.
engine::StageEnd BuildSettingsToggles(engine::Scene& scene);

}  // namespace scenes
