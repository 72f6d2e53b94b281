#pragma once
// A showroom car's wheel models follow its physical wheels: every frame each model
// takes exactly the world pose of the wheel collider at the same index (the hub after
// its suspension travel, steered and spun), so a car that is shown drops onto its
// wheels and settles on its springs. A truck lists its second rear axle too, so all six
// models follow.
//
// When the car is shown it starts from rest, wherever the showroom put it: a car
// hidden in mid-drop does not keep its old fall.
#include <vector>

#include "engine/component.h"
#include "engine/physics/wheel_collider.h"
#include "engine/ref.h"

namespace game {

class GaragePhysic : public engine::Component {
 public:
  std::vector<engine::Ref<engine::WheelCollider>> m_WheelColliders;
  std::vector<engine::Ref<engine::GameObject>> m_WheelMeshes;

  // The wheel follow (also run by the frame step).
  void FollowWheels();

  void Describe(engine::Fields& fields) const override;

 protected:
  void OnEnabled() override;
  void OnFrame() override { FollowWheels(); }
};

}  // namespace game
