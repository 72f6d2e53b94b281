/*
 * Adds a body, a box hull and wheel colliders to a car's root and links body and wheels to the
 * controller before applying the profile. Fit a car once: the wheel list is cleared on each call,
 * but another body and hull would be added.
 */
#include "kits/vehicle/vehicle_builder.h"

#include <algorithm>
#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace vehicle {

void FitVehicle(engine::Scene& scene, engine::GameObject& root, CarController& car, const HandlingProfile& profile,
                engine::Vec3 bodySize, const std::vector<WheelMount>& wheels) {
  auto& body = root.AddComponent<engine::Rigidbody>();
  body.angularDrag = 0.3f;
  float lowest = 10;
  for (const WheelMount& w : wheels) lowest = std::min(lowest, w.radius);
  // Without this, a car with no wheels would keep the starting 10 and its hull would float 11 m
  // up.
  if (wheels.empty()) lowest = 0.3f;
  // The hull starts a little above the hubs' line, so the tyres, not the hull, touch the road.
  const float floor = lowest * 1.1f;
  engine::GameObject& hullObject = scene.CreateObject(kHullName, &root);
  auto& hull = hullObject.AddComponent<engine::BoxCollider>();
  // For a lowest radius of 0.35 and a body 1.4 high, the hull runs from 0.385 to 1.4; the minimum
  // keeps a low body's box from vanishing.
  hull.size = {bodySize.x * 0.96f, std::max(bodySize.y - floor, 0.3f), bodySize.z * 0.97f};
  hull.center = {0, floor + hull.size.y / 2, 0};

  car.body = &body;
  car.wheels.clear();
  for (const WheelMount& w : wheels) {
    if (!w.model) continue;
    engine::GameObject& holder = scene.CreateObject(w.model->name() + "Collider", &root);
    // Hung half the travel above the model's hub: with 0.2 m of travel, 0.1 m higher.
    holder.SetLocalPosition(w.model->localPosition() + engine::Vec3{0, profile.suspensionDistance * 0.5f, 0});
    auto& collider = holder.AddComponent<engine::WheelCollider>();
    collider.radius = w.radius;
    // Hatch, at 1150 / 80 = 14.4, is raised to 15; Truck gets 93.75.
    collider.mass = std::max(15.0f, profile.mass / 80);
    car.wheels.push_back({&collider, w.model, w.front});
  }
  car.ApplyHandling(profile);
}

}  // namespace vehicle
