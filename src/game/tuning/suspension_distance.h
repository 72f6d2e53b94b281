#pragma once
// How far a wheel's suspension may travel, the value the suspension shop sells. A wheel
// model (the object tagged "SPORT_SUSPENSION") finds its physical wheel on the sibling
// object named after it with "Collider" appended (Wheel_FL -> Wheel_FLCollider), as the
// showroom and the vehicle kit hang them.
#include <string>

#include "engine/game_object.h"
#include "engine/physics/wheel_collider.h"

namespace game {

inline constexpr const char* kWheelColliderSuffix = "Collider";
std::string WheelColliderName(const engine::GameObject& wheel);

// The physical wheel of a wheel model; null for a model without one.
engine::WheelCollider* PhysicalWheelOf(const engine::GameObject& wheel);

// Sets the suspension distance of the wheel `wheel` (its physical wheel, and the coil
// spring's stretch on the model).
void SetSuspensionDistance(engine::GameObject& wheel, float distance);
// What was last set on the wheel; 0 for a wheel that never had one.
float SuspensionDistanceOf(const engine::GameObject& wheel);

}  // namespace game
