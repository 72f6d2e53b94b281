#pragma once
// The kit's own simple driver for a car on a node path: it heads for the next node,
// steers towards it, holds a cruising speed and slows down at braking nodes. It writes
// the car's drive component (AISteer, AIAccel, AIBrake) every frame.
#include "engine/component.h"
#include "engine/ref.h"
#include "kits/ai/path_node.h"

namespace ai {

class DriveControl;

class NodeFollower : public engine::Component, public PathFollower {
 public:
  engine::Ref<PathNode> nextNode;
  engine::Ref<DriveControl> drive;  // on the same object when not linked
  float nextNodeDistance = 6;       // metres from a node at which it counts as reached
  float cruiseSpeed = 45;           // km/h
  float brakingSpeed = 25;          // km/h at braking nodes
  float fullLockAngle = 35;         // degrees of bearing that ask for full steering

  void FollowFrom(PathNode& first) override { nextNode = &first; }
  int nodesReached() const { return nodesReached_; }

  void Describe(engine::Fields& fields) const override;

 protected:
  void OnCreated() override;
  void OnFrame() override;

 private:
  int nodesReached_ = 0;
};

}  // namespace ai
