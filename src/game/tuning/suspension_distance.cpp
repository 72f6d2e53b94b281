/*
 * Sets and reads a wheel's suspension distance. The physical wheel is looked up by name beside the
 * visible one, under the same parent, and the visible spring is stretched to match.
 */
#include "game/tuning/suspension_distance.h"

namespace game {
namespace {

constexpr float kStockDistance = 0.35f;
constexpr const char* kSpring = "Spring";

}  // namespace

std::string WheelColliderName(const engine::GameObject& wheel) { return wheel.name() + kWheelColliderSuffix; }

engine::WheelCollider* PhysicalWheelOf(const engine::GameObject& wheel) {
  engine::GameObject* holder = wheel.parent() ? wheel.parent()->FindChild(WheelColliderName(wheel)) : nullptr;
  return holder ? holder->GetComponent<engine::WheelCollider>() : nullptr;
}

void SetSuspensionDistance(engine::GameObject& wheel, float distance) {
  if (auto* physical = PhysicalWheelOf(wheel)) physical->suspensionDistance = distance;
  // The spring has scale 1 at 0.35, so a distance of 0.55 stretches it to about 1.57.
  if (auto* spring = wheel.FindChild(kSpring)) spring->SetLocalScale({1, distance / kStockDistance, 1});
}

float SuspensionDistanceOf(const engine::GameObject& wheel) {
  if (const auto* physical = PhysicalWheelOf(wheel)) return physical->suspensionDistance;
  // Without a physical wheel the distance is worked back from the spring: 1.57 times 0.35 is about
  // 0.55.
  const auto* spring = wheel.FindChild(kSpring);
  return spring ? spring->localScale().y * kStockDistance : 0;
}

}  // namespace game
