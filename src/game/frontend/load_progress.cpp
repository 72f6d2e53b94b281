/*
 * Turns load progress into a whole-number bar value and permits activation from 0.9 on.
 */
#include "game/frontend/load_progress.h"

#include <cmath>

namespace game {

BarStep BarForProgress(float p) {
  if (p < 0.9f) return {std::trunc(p * 100.0f), false};
  // From here 0.9 counts as full and gives 100, while 0.5 gave 50 above.
  return {std::trunc(p / 0.9f * 100.0f), true};
}

void StepLoadProgress(engine::AsyncLoad* load, engine::Slider* bar) {
  if (!load || load->isDone()) return;
  BarStep step = BarForProgress(load->progress());
  if (bar) bar->SetValue(step.barValue);
  if (step.allowActivation) load->allowSceneActivation = true;
}

}  // namespace game
