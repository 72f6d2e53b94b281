#pragma once
// The tuning page's light options: the front- and rear-light buttons and, per car, the
// panels that hold that car's light options (none for the cars without them), chosen
// by the two light handlers when the page first opens. A stage of the garage recipe,
// after the pages exist.
#include "engine/scene.h"
#include "engine/stage_result.h"

namespace scenes {

// Fails when a page object it builds on is missing.
engine::StageEnd BuildLightOptions(engine::Scene& scene);

}  // namespace scenes
