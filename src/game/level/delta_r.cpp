#include "game/level/delta_r.h"

#include <algorithm>

#include "engine/physics/physics_world.h"
#include "engine/scene.h"
#include "kits/vehicle/car_controller.h"

namespace game {
namespace {

constexpr float kRayStart = 0.1f;  // above the car's root, which stands on the ground

}  // namespace

TrickTimer::Step DeltaR::Judge() {
  if (!Car) FindCar();
  if (!Car || Car->wheels.empty()) return Step::End;
  Whell = Car->wheels.front().collider.get();
  const bool airborne = std::none_of(Car->wheels.begin(), Car->wheels.end(), [](const vehicle::CarWheel& w) {
    return !w.collider || w.collider->isGrounded();
  });
  if (!airborne) return Step::End;
  // A bounce off the suspension (a landing, the foot of a slope) lifts the wheels for a
  // moment but not the car: only a car well clear of the ground below it is jumping.
  const engine::Vec3 from = Car->gameObject().position() + engine::Vec3{0, kRayStart, 0};
  engine::RaycastHit hit;
  const bool low = scene().physics().Raycast(from, {0, -1, 0}, kRayStart + kJumpClearance, hit);
  return low ? Step::End : Step::Count;
}

}  // namespace game
