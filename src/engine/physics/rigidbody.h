#pragma once
// A body the physics world moves: its shape is the colliders on its object and below
// it. After each physics step its object is put where the body is; an object moved by
// the game between steps carries its body along (a dynamic body keeps its velocity; a
// kinematic body is moved only this way and pushes dynamic ones aside).
//
// Velocities are in world space, metres and radians per second. The fields may be
// changed at any time; they take effect at the next physics step.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/physics/body_handle.h"
#include "engine/physics/physics_world.h"

namespace engine {

class Rigidbody : public Component {
 public:
  float mass = 1;  // kg
  bool kinematic = false;
  bool useGravity = true;
  float drag = 0;            // slows the velocity by drag * v per second
  float angularDrag = 0.05f;
  Vec3 centerOfMass{};       // in the object's local space
  int layer = 0;             // 0..31, see PhysicsWorld::SetLayerCollision

  Vec3 velocity() const;
  void SetVelocity(Vec3 velocity);
  Vec3 angularVelocity() const;
  void SetAngularVelocity(Vec3 radiansPerSecond);
  float speed() const { return velocity().Length(); }
  // The velocity of a point fixed to the body, at `worldPoint` now.
  Vec3 PointVelocity(Vec3 worldPoint) const;
  Vec3 worldCenterOfMass() const;

  // Forces and torques act over the next physics step; impulses change the velocity at
  // once. Each wakes a sleeping body.
  void AddForce(Vec3 force);
  void AddForceAtPosition(Vec3 force, Vec3 worldPoint);
  void AddTorque(Vec3 torque);
  void AddImpulse(Vec3 impulse);
  void AddImpulseAtPosition(Vec3 impulse, Vec3 worldPoint);

  // The hardest push the body met from one other solid in the last physics step (N s:
  // the momentum it gave, over all the points where they touch); 0 when it touched
  // nothing.
  float contactImpulse() const;

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;
  // Moves the body and its object there and stops all motion.
  void Teleport(Vec3 position, Quat rotation);

  BodyHandle handle() { return BodyHandle(this); }

  void Describe(Fields& fields) const override;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld::BodySlot* slot_ = nullptr;
  // Held while the body is not in a world (before it is first shown).
  Vec3 pendingVelocity_{};
  Vec3 pendingAngularVelocity_{};
};

}  // namespace engine
