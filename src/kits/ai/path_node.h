#pragma once
// One node of a road path for computer-driven cars: the next and previous nodes of its
// chain, and whether fast cars must slow down here (before a junction or a bend). A
// node may name itself as its previous node: a driver never steps back past it. The
// node's forward direction is the way the road runs.
#include "engine/component.h"
#include "engine/ref.h"

namespace ai {

struct NodeSetting {
  bool brake = false;  // fast cars slow down at this node
};

class PathNode : public engine::Component {
 public:
  engine::Ref<PathNode> nextNode;
  engine::Ref<PathNode> previousNode;
  NodeSetting nodeSetting;

  void Describe(engine::Fields& fields) const override;
};

// Something that drives along nodes and can be told where to start.
class PathFollower {
 public:
  virtual ~PathFollower() = default;
  virtual void FollowFrom(PathNode& first) = 0;
};

}  // namespace ai
