/*
 * Watches the player's car each frame and moves it to a free road node on a key press, a button
 * click, leaving the world's bounds or lying tipped over too long. These paths all go through
 * Recover, which asks NearestFreeNode for a place among the nodes gathered once at creation.
 */
#include "game/level/recover_car.h"

#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/physics/rigidbody.h"
#include "kits/ai/ai_control.h"
#include "kits/ai/path_node.h"
#include "kits/vehicle/car_controller.h"
#include "kits/vehicle/vehicle_scene_manager.h"

namespace game {
namespace {

constexpr float kKeepClearOfTraffic = 8;  // metres between a recovered car and a traffic car
constexpr float kAboveNode = 0.3f;        // dropped onto its springs from just above the road
// As the cosine of the tilt, 0.35 is reached at about 70 degrees.
constexpr float kUpright = 0.35f;         // the car's up axis this far up counts as on its wheels

}  // namespace

void RecoverCar::OnCreated() {
  if (RecoverBTN) RecoverBTN->AddListener([this] { Recover(); });
  if (Roads) {
    std::vector<ai::PathNode*> nodes;
    Roads->GetComponentsInChildren(nodes, true);
    for (ai::PathNode* node : nodes) nodes_.push_back(node);
  }
}

void RecoverCar::OnFrame() {
  const engine::Input& in = engine().input();
  if (in.GetKeyDown("r") || in.GetKeyDown("joy_x")) {
    Recover();
    return;
  }
  vehicle::CarController* car = vehicle::VehicleSceneManager::Instance(scene()).activePlayerVehicle();
  if (!car) return;
  const engine::GameObject& body = car->gameObject();
  const engine::Vec3 at = body.position();
  // Checked every frame, so a car out of bounds with no free node is tried again on the next one.
  if (at.y < kBelowGround || std::fabs(at.x) > worldHalfSize || std::fabs(at.z) > worldHalfSize) {
    Recover();
    return;
  }
  // On the roof or a side (and not merely in the air for a moment off a jump).
  upset_ = body.up().y < kUpright ? upset_ + static_cast<float>(engine().time().deltaTime) : 0;
  // One frame at or above kUpright sets the sum back to 0, so the seconds must be unbroken.
  if (upset_ >= kUpsetSeconds) Recover();
}

const ai::PathNode* RecoverCar::NearestFreeNode(engine::Vec3 from) const {
  std::vector<engine::Vec3> traffic;
  if (Roads) {
    std::vector<ai::AIControl*> controls;
    Roads->GetComponentsInChildren(controls, true);
    for (ai::AIControl* control : controls)
      if (engine::GameObject* other = control->spawned(); other && other->activeInHierarchy())
        traffic.push_back(other->position());
  }
  const ai::PathNode* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const engine::Ref<ai::PathNode>& node : nodes_) {
    if (!node) continue;
    const engine::Vec3 p = node->gameObject().position();
    const float d = (p - from).Length();
    // `best` changes only for a clear node, so a blocked one does not hide a farther one: with
    // nodes 5 m and 12 m away and traffic 6 m from the first, the second is returned. The result
    // is null if none is clear.
    if (d >= bestDistance) continue;
    bool clear = true;
    for (engine::Vec3 other : traffic) clear = clear && (other - p).Length() > kKeepClearOfTraffic;
    if (!clear) continue;
    best = node.get();
    bestDistance = d;
  }
  return best;
}

void RecoverCar::Recover() {
  // Cleared before the early returns: when there is no free node, a tipped car waits another 3 s
  // before the next try.
  upset_ = 0;
  vehicle::CarController* car = vehicle::VehicleSceneManager::Instance(scene()).activePlayerVehicle();
  if (!car) return;
  engine::GameObject& object = car->gameObject();
  const ai::PathNode* node = NearestFreeNode(object.position());
  if (!node) return;
  const engine::GameObject& at = node->gameObject();
  const engine::Vec3 place = at.position() + engine::Vec3{0, kAboveNode, 0};
  if (auto* body = object.GetComponent<engine::Rigidbody>()) body->Teleport(place, at.rotation());
  else {
    object.SetRotation(at.rotation());
    object.SetPosition(place);
  }
  car->inputs = {};
  ++recoveries_;
}

void RecoverCar::Describe(engine::Fields& fields) const {
  fields.Add("recoveries", recoveries_);
  fields.Add("upsetSeconds", upset_);
}

}  // namespace game
