#pragma once
// The tuning page's view of the car: the orbit camera on the tuning camera object and
// the touch area that turns drags on the page into its axes. A stage of the garage
// recipe, after the pages exist.
#include "engine/scene.h"

namespace scenes {

void BuildTuningView(engine::Scene& scene);

}  // namespace scenes
