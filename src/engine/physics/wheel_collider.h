#pragma once
// A wheel on a car body: a ray from its object's position down the body's -up axis
// finds the ground; a spring and damper hold the body up, and the tyre pushes it along
// (motor and brake torque) and sideways (grip against sliding). Put it on a child object
// of the body, at the top of the wheel's travel; it never moves that object. The wheel
// model is placed from GetWorldPose.
//
// Grip: the tyre pushes along and across with at most forwardFriction and
// sidewaysFriction times the load on it; a lower sidewaysFriction on the rear wheels
// lets the tail slide out (drifting). Torques are in N·m, the steer angle in degrees
// about the body's up axis (positive turns right).
#include "engine/component.h"
#include "engine/math.h"
#include "engine/physics/physics_world.h"

namespace engine {

class Collider;
class Rigidbody;

struct WheelHit {
  Vec3 point{};         // where the tyre touches the ground
  Vec3 normal{};        // the ground's normal there
  Vec3 forwardDir{};    // the tyre's rolling direction on the ground
  Vec3 sidewaysDir{};   // across it, to the right
  float forwardSlip = 0;   // (tyre surface speed - ground speed) / speed: spin > 0, lock < 0
  float sidewaysSlip = 0;  // sideways speed / forward speed (tangent of the slip angle)
  float force = 0;         // the suspension's push, N
  Collider* collider = nullptr;
};

class WheelCollider : public Component {
 public:
  float radius = 0.35f;             // m
  float suspensionDistance = 0.3f;  // m of travel; may change at any time
  float suspensionSpring = 35000;   // N/m
  float suspensionDamper = 4500;    // N·s/m
  float targetPosition = 0.5f;      // rest point of the spring: 0 fully out, 1 fully in
  float forwardFriction = 1;
  float sidewaysFriction = 1;
  float mass = 20;                  // kg, for the wheel's spin
  float forceAppPointDistance = 0;  // tyre forces act this far above the contact point

  float motorTorque = 0;
  float brakeTorque = 0;
  float steerAngle = 0;

  // The hub's world pose: where the wheel hangs now, steered and spun.
  void GetWorldPose(Vec3& position, Quat& rotation) const;
  bool isGrounded() const;
  // How far the spring is pushed in: 0 fully out, 1 fully in.
  float compression() const;
  // False (and `hit` untouched) when the wheel is in the air.
  bool GetGroundHit(WheelHit& hit) const;
  float rpm() const;
  Rigidbody* attachedRigidbody() const;

  void Describe(Fields& fields) const override;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld::WheelSlot* slot_ = nullptr;
};

}  // namespace engine
