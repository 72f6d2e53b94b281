/*
 * Judges the jump from wheel contact; a wheel without a collider counts as grounded.
 */
#include "game/level/delta_r.h"

#include <algorithm>

#include "kits/vehicle/car_controller.h"

namespace game {

TrickTimer::Step DeltaR::Judge() {
  if (!Car) FindCar();
  // none_of is true for an empty list, so a car without wheels would otherwise count as airborne.
  if (!Car || Car->wheels.empty()) return Step::End;
  Whell = Car->wheels.front().collider.get();
  const bool airborne = std::none_of(Car->wheels.begin(), Car->wheels.end(), [](const vehicle::CarWheel& w) {
    return !w.collider || w.collider->isGrounded();
  });
  return airborne ? Step::Count : Step::End;
}

}  // namespace game
