#pragma once
// The showroom's controls on the garage's home page, beside the car: previous and
// next, the car's logo, name and ratings, and the buy / select button, driven by the
// showroom component. A stage of the garage recipe, after the menu pages exist.
#include "engine/scene.h"

namespace scenes {

void BuildShowroomControls(engine::Scene& scene);

}  // namespace scenes
