#pragma once
// The tuning page's view of the car: the orbit camera on the tuning camera object and
// the touch area that turns drags on the page into its axes. A stage of the garage
// recipe, after the pages exist.
#include "engine/scene.h"
#include "engine/stage_result.h"

namespace scenes {

// Fails when a page object it builds on is missing.
engine::StageEnd BuildTuningView(engine::Scene& scene);

}  // namespace scenes
