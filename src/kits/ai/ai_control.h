#pragma once
// Puts one computer-driven car on a path: when created it picks one of its car
// templates at random and builds it at the start point (its position and rotation),
// its path follower given the path's first node, in one build step: the car's
// components start there, with the node.
#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace engine {
class Scene;
}

namespace ai {

class PathNode;

using CarTemplate = std::function<engine::GameObject&(engine::Scene&)>;

class AIControl : public engine::Component {
 public:
  std::vector<CarTemplate> cars;
  engine::Ref<engine::GameObject> startPoint;
  engine::Ref<PathNode> firstNode;

  engine::GameObject* spawned() const { return spawned_.get(); }

  void Describe(engine::Fields& fields) const override;

 protected:
  void OnCreated() override;

 private:
  engine::Ref<engine::GameObject> spawned_;
};

}  // namespace ai
