#pragma once
// The settings page's five toggles (graphics, resolution, view distance, traffic,
// steering input) in the page's panel: a caption and a button per row, the button's
// label showing the stored choice. A stage of the garage recipe, after the pages exist.
#include "engine/scene.h"

namespace scenes {

void BuildSettingsToggles(engine::Scene& scene);

}  // namespace scenes
