/*
 * Each control frame measures the distance to `nextNode`, lets FollowNodes shift the node
 * references or put the car back, then works out throttle and steering and hands them over.
 * FollowNodes makes the reached node current and raises `goNextNode`; AICarControl answers by
 * moving `nextNode` to that node's successor. `wrongNode` trails behind as the place to recover.
 */
#include "game/level/ai_vehicle.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/physics/rigidbody.h"

namespace game {
namespace {

float Distance(engine::Vec3 a, engine::Vec3 b) { return (a - b).Length(); }

}  // namespace

float SmoothStep(float from, float to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

void AIVehicle::FollowFrom(ai::PathNode& first) {
  nextNode = &first;
  // A later call changes the target but keeps the recovery node already held.
  if (!wrongNode) wrongNode = &first;
}

void AIVehicle::OnCreated() {
  StartSequence(StartDelay());
  if (!vehicleControl) vehicleControl = gameObject().GetComponent<ai::DriveControl>();
  // `goNextNode` starts true, so with a first node already set, the first control frame steers for
  // its successor.
  currentNode = nextNode.get();
}

engine::Sequence AIVehicle::StartDelay() {
  co_await engine::Wait{kAIStartDelay};
  CanGo = true;
}

void AIVehicle::OnFrame() {
  if (CanGo) AICarControl();
}

engine::Vec3 AIVehicle::Front() const { return frontPoint ? frontPoint->position() : gameObject().position(); }

void AIVehicle::AICarControl() {
  carPreviousNodes = std::clamp(carPreviousNodes, 0, 6);
  if (nextNode) FollowNodes(Distance(Front(), nextNode->gameObject().position()));

  if (currentNode) {
    const float speed = vehicleControl ? vehicleControl->speed() : 0.0f;
    if (AISteer != 0 && speed > kAIBrakingSpeed && currentNode->nodeSetting.brake) {
      AIAccel = -std::fabs(AISteer);
    } else {
      AIAccel = kAIGentleThrottle;
    }
    if (goNextNode) {
      nextNode = currentNode->nextNode.get();
      goNextNode = false;
    }
  }

  if (nextNode) {
    const engine::GameObject& car = gameObject();
    // In the car's own axes z is ahead and x sideways, so atan2(x, z) is 0 for a node straight
    // ahead.
    const engine::Vec3 local = car.rotation().Inverse().Rotate(nextNode->gameObject().position() - car.position());
    targetAngle = std::clamp(std::atan2(local.x, local.z) * 57.29578f, -kAIMaxBearing, kAIMaxBearing);
    // With `steerSpeed` 1, t is 1/3 and the steering closes 7/27, about 26%, of the gap each
    // frame. The 65 degree limit makes the largest target 65/60, about 1.08.
    AISteer = SmoothStep(AISteer, targetAngle / 60.0f, steerSpeed / 3.0f);
  }
  HandOver();
}

void AIVehicle::FollowNodes(float nextDistance) {
  // A car without a drive component follows the AI rules.
  const bool aiMode = !vehicleControl || vehicleControl->controlMode == ai::ControlMode::AI;
  if (aiMode) {
    if (nextDistance < nextNodeDistance && nextNode.get() != currentNode.get()) {
      currentNode = nextNode.get();
      wrongNode = nextNode.get();
      goNextNode = true;
    }
  } else if (currentNode) {
    const engine::Vec3 front = Front();
    const engine::Vec3 toNext = nextNode->gameObject().position() - front;
    const engine::Vec3 toCurrent = currentNode->gameObject().position() - front;
    // The node's forward axis decides: 2 m beyond the node along its heading gives -2, so it
    // counts as passed at any sideways distance.
    if (engine::Dot(nextNode->gameObject().forward(), toNext) < 0) {
      --carPreviousNodes;
      // The recovery node advances only from the node directly before, so skipping nodes does not
      // carry it forward.
      if (wrongNode && wrongNode->nextNode.get() == nextNode.get()) wrongNode = nextNode.get();
      currentNode = nextNode.get();
      goNextNode = true;
    } else if (engine::Dot(currentNode->gameObject().forward(), toCurrent) > 0 && currentNode->previousNode &&
               currentNode->previousNode.get() != currentNode.get()) {
      ++carPreviousNodes;
      currentNode = currentNode->previousNode.get();
      // The count is net: a node passed takes one off, and the clamp in AICarControl lifts -1 back
      // to 0.
      if (carPreviousNodes == 5) {
        carPreviousNodes = 0;
        RecoverOntoWrongNode();
      }
      goNextNode = true;
    }
  }
  // With the default distance of 5 this acts beyond 25 m.
  if (nextDistance > 5 * nextNodeDistance) {
    carPreviousNodes = 0;
    RecoverOntoWrongNode();
  }
}

void AIVehicle::RecoverOntoWrongNode() {
  if (!wrongNode) return;
  Recover(*wrongNode);
  // Keeps the current node in step with where the car now stands.
  currentNode = wrongNode.get();
}

void AIVehicle::Recover(const ai::PathNode& node) {
  const engine::GameObject& at = node.gameObject();
  const engine::Vec3 place = at.position() + engine::Vec3{0, 1, 0};
  engine::GameObject& car = gameObject();
  // A car with a body is moved through the body, otherwise through its transform.
  if (auto* body = car.GetComponent<engine::Rigidbody>()) {
    body->Sleep();
    body->Teleport(place, at.rotation());
  } else {
    car.SetRotation(at.rotation());
    car.SetPosition(place);
  }
  ++recoveries_;
}

void AIVehicle::HandOver() {
  if (!vehicleControl) return;
  vehicleControl->AISteer = AISteer;
  vehicleControl->AIAccel = AIAccel;
  vehicleControl->AIBrake = AIBrake;
}

void AIVehicle::Describe(engine::Fields& fields) const {
  fields.Add("CanGo", CanGo);
  fields.Add("AISteer", AISteer);
  fields.Add("AIAccel", AIAccel);
  fields.Add("targetAngle", targetAngle);
  fields.Add("nextNode", nextNode ? nextNode->gameObject().name() : std::string());
  fields.Add("currentNode", currentNode ? currentNode->gameObject().name() : std::string());
  fields.Add("wrongNode", wrongNode ? wrongNode->gameObject().name() : std::string());
  fields.Add("recoveries", recoveries_);
}

}  // namespace game
