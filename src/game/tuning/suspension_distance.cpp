#include "game/tuning/suspension_distance.h"

namespace game {
namespace {

constexpr float kStockDistance = 0.35f;
constexpr const char* kSpring = "Spring";

}  // namespace

// TODO(physics): once wheels carry a WheelCollider, set its suspensionDistance here and
// read it back below; until then the wheel's coil spring shows the travel as its height.
void SetSuspensionDistance(engine::GameObject& wheel, float distance) {
  if (auto* spring = wheel.FindChild(kSpring)) spring->SetLocalScale({1, distance / kStockDistance, 1});
}

float SuspensionDistanceOf(const engine::GameObject& wheel) {
  const auto* spring = wheel.FindChild(kSpring);
  return spring ? spring->localScale().y * kStockDistance : 0;
}

}  // namespace game
