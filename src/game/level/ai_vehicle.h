#pragma once
// The driver of a computer-driven car on a chain of path nodes. It waits 5.5 s of game
// time after it is made, then each frame:
//   - counts `nextNode` reached when the front point is within `nextNodeDistance` of it
//     (it becomes the current and the recovery node) and moves on to its successor;
//   - holds a gentle throttle of 0.2, or brakes by |AISteer| when it steers above
//     70 km/h at a braking node;
//   - steers towards `nextNode` (bearing clamped to 65 degrees, smoothed);
//   - puts the car back on its recovery node `wrongNode` (at rest, 1 m above it, facing
//     the node's way) when it is more than 5 x `nextNodeDistance` from `nextNode`.
// A car in player mode instead counts nodes passed and fallen back, and is put back
// after falling back five nodes in a row. The values go to the car's drive component.
//
// It also keeps to the road as a driver would: it brakes for a car standing or slower in
// its lane ahead (the player's, another's) and goes on once the lane clears; coming to a
// junction (a braking node stands `junctionAhead` before its middle) it waits while
// another car is in it; and it is never put back onto a node where a car stands. So it
// never pushes the player's car along.
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "kits/ai/drive_control.h"
#include "kits/ai/path_node.h"

namespace vehicle {
class CarController;
}

namespace game {

inline constexpr float kAIStartDelay = 5.5f;
inline constexpr float kAIGentleThrottle = 0.2f;
inline constexpr float kAIBrakingSpeed = 70;
inline constexpr float kAIMaxBearing = 65;
inline constexpr float kAIGap = 4;            // metres it keeps behind a car ahead when stopped
inline constexpr float kAIBrakingDecel = 5;   // m/s^2 it counts on when it brakes for a car

class AIVehicle : public engine::Component, public ai::PathFollower {
 public:
  float forwardSpeed = 1;
  float steerSpeed = 1;
  float nextNodeDistance = 5;
  engine::Ref<engine::GameObject> frontPoint;
  engine::Ref<ai::PathNode> currentNode;
  engine::Ref<ai::PathNode> nextNode;
  engine::Ref<ai::PathNode> wrongNode;
  float playerCurrentTime = 0, playerBestTime = 0, playerLastTime = 0;
  float AIAccel = 0;
  float AISteer = 0;
  bool AIBrake = false;
  engine::Ref<ai::DriveControl> vehicleControl;
  bool goNextNode = true;
  bool getLap = false;
  int carPreviousNodes = 0;
  float targetAngle = 0;
  float restTimeer = 0;
  bool CanGo = false;
  float lookAhead = 35;       // metres of its lane it watches
  float junctionAhead = 14;   // from a braking node to its junction's middle
  float junctionRadius = 10;  // a car this near a junction's middle is in it

  // Whoever places the car gives it its first node, which is also where it recovers
  // until it reaches another.
  void FollowFrom(ai::PathNode& first) override;
  void AICarControl();
  // Puts the car at rest on the node: its heading, 1 m above it.
  void Recover(const ai::PathNode& node);
  int recoveries() const { return recoveries_; }
  // Holding back this frame for a car ahead or in the junction.
  bool waiting() const { return waiting_; }

  void Describe(engine::Fields& fields) const override;

 protected:
  void OnCreated() override;
  void OnFrame() override;

 private:
  engine::Sequence StartDelay();
  engine::Vec3 Front() const;
  void FollowNodes(float nextDistance);
  void RecoverOntoWrongNode();
  void HandOver();
  void KeepClear();
  float ClearAhead() const;
  bool JunctionTaken() const;
  bool CarNear(engine::Vec3 point, float radius) const;

  int recoveries_ = 0;
  std::vector<engine::Ref<vehicle::CarController>> others_;  // every other car of the level
  const ai::PathNode* lastBrakingNode_ = nullptr;
  bool approaching_ = false;  // between a braking node and its junction
  engine::Vec3 junction_{};
  bool waiting_ = false;
};

// Unity-style smooth step: from + (to - from) x (3t^2 - 2t^3), t clamped to 0..1.
float SmoothStep(float from, float to, float t);

}  // namespace game
