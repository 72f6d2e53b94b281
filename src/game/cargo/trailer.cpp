#include "game/cargo/trailer.h"

#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/hitch_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene.h"
#include "kits/vehicle/vehicle_builder.h"

namespace game {

namespace {

// A kingpin this far from its tow point has been left behind: the car was put
// somewhere else (recovered, or by a tester's hand) and the trailer follows it there
// rather than tearing at it through the joint.
constexpr float kLeftBehind = 2.5f;

}  // namespace

void Trailer::OnEnabled() { TakePlaceBehindCar(); }

void Trailer::OnPhysicsStep() {
  if (!hitch || !hitch->connectedBody) return;
  const engine::GameObject& self = gameObject();
  const engine::GameObject& car = hitch->connectedBody->gameObject();
  const engine::Vec3 kingpin = self.position() + self.rotation().Rotate(hitch->anchor);
  const engine::Vec3 tow = car.position() + car.rotation().Rotate(hitch->connectedAnchor);
  if ((kingpin - tow).Length() > kLeftBehind) TakePlaceBehindCar();
}

void Trailer::TakePlaceBehindCar() {
  engine::GameObject* car = scene().FindWithTag("_PLAYER");
  if (!car || !hitch) return;
  auto* carBody = car->GetComponent<engine::Rigidbody>();
  if (!carBody) return;
  // The tow point: the middle of the hull's back, a little above its bottom.
  engine::Vec3 towPoint{0, 0.8f, -towGap};
  if (engine::GameObject* hull = car->FindChild(vehicle::kHullName))
    if (auto* box = hull->GetComponent<engine::BoxCollider>()) {
      const engine::Vec3 c = hull->localPosition() + box->center;
      towPoint = {c.x, c.y - box->size.y * 0.25f, c.z - box->size.z * 0.5f - towGap};
    }
  // Both roots stand on the ground: the kingpin is raised or lowered to the tow point's
  // height, so the trailer stands level behind any car.
  hitch->anchor.y = towPoint.y;
  hitch->connectedBody = carBody;
  hitch->connectedAnchor = towPoint;
  const engine::Quat facing = car->rotation();
  const engine::Vec3 towWorld = car->position() + facing.Rotate(towPoint);
  engine::GameObject& self = gameObject();
  const engine::Vec3 place = towWorld - facing.Rotate(hitch->anchor);
  self.SetRotation(facing);
  self.SetPosition(place);
  if (auto* body = self.GetComponent<engine::Rigidbody>()) {
    body->Teleport(place, facing);
    body->SetVelocity(carBody->velocity());
    body->SetAngularVelocity({});
  }
}

void Trailer::OnBeforeDraw() { vehicle::PoseWheelModels(wheels); }

void Trailer::Describe(engine::Fields& fields) const {
  fields.Add("hitched", hitch && hitch->connected());
  int grounded = 0;
  for (const vehicle::CarWheel& w : wheels)
    if (w.collider && w.collider->isGrounded()) ++grounded;
  fields.Add("groundedWheels", grounded);
}

}  // namespace game
