/*
 * Copies the pose of each wheel collider to the model paired with it by index, and clears the
 * body's motion when the car is enabled.
 */
#include "game/garage/garage_physic.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/physics/rigidbody.h"

namespace game {

void GaragePhysic::FollowWheels() {
  // The shorter list sets the limit, so 6 colliders with 4 models move 4 models and the rest are
  // ignored.
  const std::size_t count = std::min(m_WheelColliders.size(), m_WheelMeshes.size());
  for (std::size_t i = 0; i < count; ++i) {
    engine::WheelCollider* wheel = m_WheelColliders[i].get();
    engine::GameObject* model = m_WheelMeshes[i].get();
    // Until its first physics step a wheel has no travel yet: the model keeps its place.
    if (!wheel || !model || !wheel->attachedRigidbody()) continue;
    engine::Vec3 position;
    engine::Quat rotation;
    wheel->GetWorldPose(position, rotation);
    model->SetPosition(position);
    model->SetRotation(rotation);
  }
}

void GaragePhysic::OnEnabled() {
  if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) {
    body->SetVelocity({});
    body->SetAngularVelocity({});
  }
}

void GaragePhysic::Describe(engine::Fields& fields) const {
  int grounded = 0;
  // A missing wheel adds 0 here but still counts in the "wheels" total.
  for (const auto& wheel : m_WheelColliders) grounded += wheel && wheel->isGrounded() ? 1 : 0;
  fields.Add("wheels", static_cast<int>(m_WheelColliders.size()));
  fields.Add("grounded", grounded);
}

}  // namespace game
