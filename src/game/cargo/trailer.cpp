#include "game/cargo/trailer.h"

#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/hitch_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene.h"
#include "kits/vehicle/vehicle_builder.h"

namespace game {

void Trailer::OnEnabled() {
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
  self.SetRotation(facing);
  self.SetPosition(towWorld - facing.Rotate(hitch->anchor));
  if (auto* body = self.GetComponent<engine::Rigidbody>()) {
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
