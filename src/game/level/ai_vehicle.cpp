/*
 * Drives a car by recomputing a steering and a throttle value each frame and handing them to its
 * drive component. Node tracking runs first and settles the current, next and recovery nodes;
 * throttle and steering follow from those. The check for traffic comes after them because it may
 * override the throttle, and the hand-over comes last so that the override reaches the car. The
 * list of other cars, filled once when the start delay ends, serves both the junction check and
 * the check before a recovery.
 */
#include "game/level/ai_vehicle.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene.h"
#include "kits/vehicle/car_controller.h"

namespace game {
namespace {

float Distance(engine::Vec3 a, engine::Vec3 b) { return (a - b).Length(); }

}  // namespace

// With t = 1/3 the weight is 3/9 - 2/27, about 0.26, so a call covers 26% of the way.
float SmoothStep(float from, float to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

void AIVehicle::FollowFrom(ai::PathNode& first) {
  nextNode = &first;
  if (!wrongNode) wrongNode = &first;
}

void AIVehicle::OnCreated() {
  StartSequence(StartDelay());
  if (!vehicleControl) vehicleControl = gameObject().GetComponent<ai::DriveControl>();
  // When the first node is already linked, current and next start out equal. goNextNode begins
  // true, so the first driving frame moves nextNode on to the successor.
  currentNode = nextNode.get();
}

engine::Sequence AIVehicle::StartDelay() {
  co_await engine::Wait{kAIStartDelay};
  CanGo = true;
  // The level's cars are all made by now (once, not every frame).
  const vehicle::CarController* self = gameObject().GetComponent<vehicle::CarController>();
  // Runs in the same step that sets CanGo, so the list is ready before OnFrame first drives. Cars
  // made later are not in it; only the rays of ClearAhead can notice them.
  for (vehicle::CarController* car : scene().FindComponents<vehicle::CarController>())
    if (car != self) others_.push_back(car);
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
    // AISteer still holds the previous frame's value here, since steering is computed further
    // down.
    if (AISteer != 0 && speed > kAIBrakingSpeed && currentNode->nodeSetting.brake) {
      AIAccel = -std::fabs(AISteer);
    } else {
      AIAccel = kAIGentleThrottle;
    }
    if (goNextNode) {
      // At the end of a chain this becomes null: node tracking and steering then stop, and AISteer
      // keeps its last value.
      nextNode = currentNode->nextNode.get();
      goNextNode = false;
    }
  }

  if (nextNode) {
    const engine::GameObject& car = gameObject();
    // The direction is turned into the car's own frame, where x is to the right and z ahead. A
    // node 5 m right and 5 m ahead gives 45 degrees, so a steering target of 0.75; from 0, with
    // steerSpeed 1, the first frame reaches about 0.19.
    const engine::Vec3 local = car.rotation().Inverse().Rotate(nextNode->gameObject().position() - car.position());
    targetAngle = std::clamp(std::atan2(local.x, local.z) * 57.29578f, -kAIMaxBearing, kAIMaxBearing);
    AISteer = SmoothStep(AISteer, targetAngle / 60.0f, steerSpeed / 3.0f);
  }
  KeepClear();
  HandOver();
}

void AIVehicle::FollowNodes(float nextDistance) {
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
    // A negative product means the front point has crossed the plane through the node, however far
    // to the side.
    if (engine::Dot(nextNode->gameObject().forward(), toNext) < 0) {
      --carPreviousNodes;
      // The recovery node advances only when the node passed is its direct successor, so a stretch
      // that was skipped does not move it forward.
      if (wrongNode && wrongNode->nextNode.get() == nextNode.get()) wrongNode = nextNode.get();
      currentNode = nextNode.get();
      // The successor is not taken here; AICarControl reads it from the new currentNode later in
      // the same frame.
      goNextNode = true;
    } else if (engine::Dot(currentNode->gameObject().forward(), toCurrent) > 0 && currentNode->previousNode &&
               currentNode->previousNode.get() != currentNode.get()) {
      ++carPreviousNodes;
      currentNode = currentNode->previousNode.get();
      if (carPreviousNodes == 5) {
        carPreviousNodes = 0;
        RecoverOntoWrongNode();
      }
      goNextNode = true;
    }
  }
  // Applies in both modes; with the default spacing of 5 the limit is 25 m.
  if (nextDistance > 5 * nextNodeDistance) {
    carPreviousNodes = 0;
    RecoverOntoWrongNode();
  }
}

void AIVehicle::RecoverOntoWrongNode() {
  // Never onto a car: it waits for the node to clear.
  if (!wrongNode || CarNear(wrongNode->gameObject().position(), 6)) return;
  Recover(*wrongNode);
  currentNode = wrongNode.get();
}

void AIVehicle::Recover(const ai::PathNode& node) {
  const engine::GameObject& at = node.gameObject();
  const engine::Vec3 place = at.position() + engine::Vec3{0, 1, 0};
  engine::GameObject& car = gameObject();
  if (auto* body = car.GetComponent<engine::Rigidbody>()) {
    body->Sleep();
    body->Teleport(place, at.rotation());
  } else {
    car.SetRotation(at.rotation());
    car.SetPosition(place);
  }
  ++recoveries_;
}

// Cars that are gone or inactive do not count.
bool AIVehicle::CarNear(engine::Vec3 point, float radius) const {
  for (const engine::Ref<vehicle::CarController>& car : others_)
    if (car && car->gameObject().activeInHierarchy() && (car->gameObject().position() - point).Length() < radius)
      return true;
  return false;
}

// The distance along its lane to the nearest body ahead (a car, a trailer, a crate),
// from rays at its bumper's middle and corners, straight on and towards its next node.
float AIVehicle::ClearAhead() const {
  // Twelve level rays: two directions, three sides, two heights. Each is only as long as the
  // nearest hit so far, so a later ray can only shorten the result. Hits without a rigidbody, or
  // on the car's own, are ignored. A result equal to lookAhead means nothing was found.
  const engine::GameObject& car = gameObject();
  const engine::Rigidbody* own = car.GetComponent<engine::Rigidbody>();
  engine::PhysicsWorld& world = scene().physics();
  const engine::Vec3 front = Front();
  engine::Vec3 ahead = car.forward();
  ahead.y = 0;
  engine::Vec3 towardsNode = nextNode ? nextNode->gameObject().position() - front : ahead;
  towardsNode.y = 0;
  engine::Vec3 right = car.right();
  right.y = 0;
  right = engine::Normalized(right);
  float nearest = lookAhead;
  for (engine::Vec3 dir : {engine::Normalized(ahead), engine::Normalized(towardsNode)}) {
    for (float side : {-0.9f, 0.0f, 0.9f}) {
      // At its bumper's height and higher up, for a truck's hull that stands high.
      for (float up : {0.0f, 0.6f}) {
        engine::RaycastHit hit;
        const engine::Vec3 from = front + right * side + engine::Vec3{0, up, 0} + dir * 0.3f;
        if (world.Raycast(from, dir, nearest, hit) && hit.rigidbody && hit.rigidbody != own) nearest = hit.distance;
      }
    }
  }
  return nearest;
}

// Answers only during the approach, so a car already well inside does not stop in the middle for
// another one.
bool AIVehicle::JunctionTaken() const {
  if (!approaching_) return false;
  for (const engine::Ref<vehicle::CarController>& car : others_)
    if (car && car->gameObject().activeInHierarchy() &&
        (car->gameObject().position() - junction_).Length() < junctionRadius)
      return true;
  return false;
}

void AIVehicle::KeepClear() {
  // From heading for a braking node to the middle of its junction it is approaching the
  // junction; once well inside it, it goes on through.
  for (const ai::PathNode* node : {currentNode.get(), nextNode.get()}) {
    // Remembering the last braking node keeps the same node from restarting an approach that has
    // already ended.
    if (!node || !node->nodeSetting.brake || node == lastBrakingNode_) continue;
    lastBrakingNode_ = node;
    approaching_ = true;
    junction_ = node->gameObject().position() + node->gameObject().forward() * junctionAhead;
  }
  const float toJunction = (Front() - junction_).Length();
  // With the default radius the approach ends 7 m from the middle.
  if (approaching_ && toJunction < junctionRadius - 3) approaching_ = false;

  const float speed = vehicleControl ? vehicleControl->speed() / 3.6f : 0.0f;
  // Stopping distance is v squared over twice the deceleration, in m/s: 36 km/h is 10 m/s, which
  // needs 100 / 10 = 10 m.
  const float stopping = speed * speed / (2 * kAIBrakingDecel);
  const float ahead = ClearAhead();
  float room = ahead < lookAhead ? ahead - kAIGap : std::numeric_limits<float>::max();
  if (JunctionTaken()) room = std::min(room, toJunction - junctionRadius);
  // At 36 km/h with a car 20 m ahead, room is 20 - 4 = 16 m: below 10 + 8, so it lifts off, but
  // not below 10 + 1, so it does not brake yet. That begins once the car ahead is nearer than 15
  // m.
  waiting_ = room < stopping + 8;
  if (room < stopping + 1) AIAccel = -1;  // brake to a stop short of it
  else if (waiting_) AIAccel = std::min(AIAccel, 0.0f);  // lift off and roll up to it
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
  fields.Add("waiting", waiting_);
}

}  // namespace game
