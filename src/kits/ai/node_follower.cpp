/*
 * Each frame OnFrame moves on to the following node if the current one is near enough, turns the
 * node's direction into steering, then turns the gap between wanted and actual speed into gas or
 * brake.
 */
#include "kits/ai/node_follower.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "kits/ai/drive_control.h"

namespace ai {

void NodeFollower::OnCreated() {
  if (!drive) drive = gameObject().GetComponent<DriveControl>();
}

void NodeFollower::OnFrame() {
  if (!drive || !nextNode) return;
  const engine::GameObject& car = gameObject();
  engine::Vec3 to = nextNode->gameObject().position() - car.position();
  to.y = 0;
  // Height is ignored. The last node of a chain is never passed, so it stays the target.
  if (to.Length() < nextNodeDistance && nextNode->nextNode) {
    nextNode = nextNode->nextNode.get();
    ++nodesReached_;
    to = nextNode->gameObject().position() - car.position();
    to.y = 0;
  }
  const float across = engine::Dot(to, car.right()), along = engine::Dot(to, car.forward());
  // A node 10 m ahead and 10 m to the right gives 45 degrees, which clamps to full right at a
  // fullLockAngle of 35.
  const float bearing = std::atan2(across, along) * 57.2957795f;
  drive->AISteer = std::clamp(bearing / fullLockAngle, -1.0f, 1.0f);

  const bool slowHere = nextNode->nodeSetting.brake && to.Length() < nextNodeDistance * 3;
  const float want = slowHere ? brakingSpeed : cruiseSpeed * (std::fabs(bearing) > 45 ? 0.6f : 1.0f);
  const float speed = drive->speed();
  drive->AIBrake = false;
  if (speed > want + 8) {
    // DriveControl turns negative AIAccel into braking, here 0.6 of the pedal.
    drive->AIAccel = -0.6f;
  } else if (speed > want) {
    drive->AIAccel = 0;
  } else {
    // Wanting 45 at 39 km/h gives 6 / 15 = 0.4.
    drive->AIAccel = std::clamp((want - speed) / 15.0f, 0.25f, 1.0f);
  }
}

void NodeFollower::Describe(engine::Fields& fields) const {
  fields.Add("nextNode", nextNode ? nextNode->gameObject().name() : std::string());
  fields.Add("nodesReached", nodesReached_);
}

}  // namespace ai
