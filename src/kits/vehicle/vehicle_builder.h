#pragma once
// Makes a car model drivable: a body with a box hull, a wheel collider for each wheel
// model and the car controller, set up from a handling profile. The model's root
// stands on the ground under the car's centre, facing +Z; each wheel model sits at its
// hub, and the wheel colliders are hung so that the car rests mid-travel. The hull's
// box collider sits on the child "Hull" (the player's car tags it for the zones).
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/scene.h"
#include "kits/vehicle/car_controller.h"
#include "kits/vehicle/handling.h"

namespace vehicle {

inline constexpr const char* kHullName = "Hull";

struct WheelMount {
  engine::GameObject* model = nullptr;
  bool front = false;
  float radius = 0.35f;
};

// `bodySize` is the car's width, height and length in metres.
void FitVehicle(engine::Scene& scene, engine::GameObject& root, CarController& car, const HandlingProfile& profile,
                engine::Vec3 bodySize, const std::vector<WheelMount>& wheels);

template <class Controller = CarController>
Controller& MakeDrivable(engine::Scene& scene, engine::GameObject& root, const HandlingProfile& profile,
                         engine::Vec3 bodySize, const std::vector<WheelMount>& wheels) {
  Controller& car = root.AddComponent<Controller>();
  FitVehicle(scene, root, car, profile, bodySize, wheels);
  return car;
}

}  // namespace vehicle
