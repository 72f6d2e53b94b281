#include "scenes/showroom_physics.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "game/tuning/suspension_distance.h"
#include "scenes/content/tuning_items.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vec3;

constexpr float kGravity = 9.81f;
// The springs' own frequency (rad/s) and damping ratio: firm and well damped, so a car
// dropped from the lift settles in about a second without bouncing.
constexpr float kSpringRate = 14;
constexpr float kDamping = 0.8f;
constexpr float kRestPoint = 0.5f;  // WheelCollider::targetPosition

float MassOf(const content::CarLook& look) { return look.style == content::BodyStyle::TruckCab ? 4200.0f : 1250.0f; }

std::vector<GameObject*> WheelModels(GameObject& car) {
  std::vector<GameObject*> wheels;
  for (GameObject* child : car.children())
    if (child->tag() == content::part_tags::kSuspension) wheels.push_back(child);
  return wheels;
}

}  // namespace

game::GaragePhysic& StandOnWheels(engine::Scene& scene, GameObject& car, const content::CarLook& look) {
  const std::vector<GameObject*> wheels = WheelModels(car);
  const float scale = car.localScale().y;
  const float mass = MassOf(look);
  const float perWheel = mass / static_cast<float>(std::max<std::size_t>(wheels.size(), 1));
  const float hubHeight = wheels.empty() ? 0.35f : wheels.front()->localPosition().y;

  auto& body = car.AddComponent<engine::Rigidbody>();
  body.mass = mass;
  body.angularDrag = 0.5f;
  body.centerOfMass = {0, hubHeight, 0};

  // The hull starts a little above the hubs, so the tyres, not the hull, meet the floor.
  const Vec3 size = content::CarDimensions(look);
  const float floor = hubHeight * 1.1f;
  auto& hull = scene.CreateObject("Hull", &car).AddComponent<engine::BoxCollider>();
  hull.size = {size.x * 0.96f, std::max(size.y - floor, 0.3f), size.z * 0.97f};
  hull.center = {0, floor + hull.size.y / 2, 0};

  // Where the spring comes to rest on the lowest item under the car's weight: the
  // collider hangs that far above the modelled hub, so the car stands as it was built.
  const float lowest = content::Tuning().suspensionDistances.front();
  const float sag = kGravity / (kSpringRate * kSpringRate);
  const float restTravel = std::max(lowest * (1 - kRestPoint) - sag, 0.0f);

  auto& physic = car.AddComponent<game::GaragePhysic>();
  for (GameObject* model : wheels) {
    GameObject& holder = scene.CreateObject(game::WheelColliderName(*model), &car);
    holder.SetLocalPosition(model->localPosition() + Vec3{0, restTravel / scale, 0});
    auto& wheel = holder.AddComponent<engine::WheelCollider>();
    wheel.radius = model->localPosition().y * scale;
    wheel.suspensionDistance = lowest;
    wheel.targetPosition = kRestPoint;
    wheel.suspensionSpring = perWheel * kSpringRate * kSpringRate;
    wheel.suspensionDamper = 2 * kDamping * kSpringRate * perWheel;
    wheel.brakeTorque = perWheel * kGravity * wheel.radius * 4;
    physic.m_WheelColliders.emplace_back(&wheel);
    physic.m_WheelMeshes.emplace_back(model);
  }
  return physic;
}

void AddShowroomGround(engine::Scene& scene, GameObject& parent) {
  GameObject& ground = scene.CreateObject("ShowroomGround", &parent);
  auto& box = ground.AddComponent<engine::BoxCollider>();
  box.size = {60, 1, 60};
  box.center = {0, -0.5f, 0};
}

}  // namespace scenes
