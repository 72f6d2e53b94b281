/*
 * Judges the drift by its angle: 0.5 or -0.5 counts, 0.3 holds, and a missing car ends the run.
 */
#include "game/level/delta_s.h"

#include "kits/vehicle/car_controller.h"

namespace game {

TrickTimer::Step DeltaS::Judge() {
  FindCar();
  if (!Car || !Car->drifting()) return Step::End;
  const float angle = Car->driftAngle();
  return angle > 0.4f || angle < -0.4f ? Step::Count : Step::Hold;
}

}  // namespace game
