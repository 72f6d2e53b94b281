#pragma once
// The tuning page's light options: the front- and rear-light buttons and, per car, the
// panels that hold that car's light options (none for the cars without them), chosen
// by the two light handlers when the page first opens. A stage of the garage recipe,
// after the pages exist.
#include "engine/scene.h"

namespace scenes {

void BuildLightOptions(engine::Scene& scene);

}  // namespace scenes
