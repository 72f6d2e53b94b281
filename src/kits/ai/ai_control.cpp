#include "kits/ai/ai_control.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "kits/ai/path_node.h"

namespace ai {

void AIControl::OnCreated() {
  if (cars.empty() || !startPoint) return;
  const int pick = engine().random().Range(0, static_cast<int>(cars.size()));
  // One build step: the car starts at the start point with its path, as if it had
  // always stood there.
  spawned_ = &scene().Build([&]() -> engine::GameObject& {
    engine::GameObject& car = cars[pick](scene());
    car.SetPosition(startPoint->position());
    car.SetRotation(startPoint->rotation());
    if (firstNode)
      if (auto* follower = car.GetComponent<PathFollower>()) follower->FollowFrom(*firstNode);
    return car;
  });
}

void AIControl::Describe(engine::Fields& fields) const {
  fields.Add("spawned", spawned_ ? spawned_->name() : std::string());
}

}  // namespace ai
