#pragma once
// The showroom's controls on the garage's home page, beside the car: previous and
// next, the car's logo, name and ratings, and the buy / select button, driven by the
// showroom component. A stage of the garage recipe, after the menu pages exist.
#include "engine/scene.h"
#include "engine/stage_result.h"

namespace game {
class ScrambledPrefs;
}

namespace scenes {

// `cars` is the showroom's "ShowroomCars"; fails without the home page or the toast.
engine::StageEnd BuildShowroomControls(engine::Scene& scene, game::ScrambledPrefs* prefs, engine::GameObject& cars);

}  // namespace scenes
