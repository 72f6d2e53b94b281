#pragma once
// The progress bar of a scene load: 0 to 89 while the scene loads, then 100 when the
// load has reached 90 % and the switch to the new scene is allowed.
#include <memory>

#include "engine/scene_manager.h"
#include "engine/ui/slider.h"

namespace game {

// The bar value for a load progress p in 0..1, and whether the switch may happen.
struct BarStep {
  float barValue;
  bool allowActivation;
};
BarStep BarForProgress(float p);

// One frame of the progress step; does nothing once the load is done or when there
// is no load (a scene name that matched nothing).
void StepLoadProgress(engine::AsyncLoad* load, engine::Slider* bar);

}  // namespace game
