/*
 * Passes the game's reads, pushes and moves to the Bullet body reached through slot_. With no
 * slot, velocities are read from and written to the pending fields, while forces and impulses are
 * dropped. Calls that change a Bullet body's motion finish by waking it, except Sleep, which
 * clears its motion and forces it to rest.
 */
#include "engine/physics/rigidbody.h"

#include "engine/game_object.h"
#include "engine/physics/bullet_world.h"
#include "engine/scene.h"

namespace engine {

void Rigidbody::OnEnabled() { scene().physics().AddBody(*this); }
void Rigidbody::OnDisabled() { scene().physics().RemoveBody(*this); }
void Rigidbody::OnDestroyed() { scene().physics().RemoveBody(*this); }

float Rigidbody::contactImpulse() const { return slot_ ? slot_->contactImpulse : 0; }

Vec3 Rigidbody::velocity() const { return slot_ ? FromBt(slot_->body->getLinearVelocity()) : pendingVelocity_; }

void Rigidbody::SetVelocity(Vec3 v) {
  if (!slot_) {
    pendingVelocity_ = v;
    return;
  }
  slot_->body->setLinearVelocity(ToBt(v));
  // Setting a velocity does not wake a Bullet body, and the solver does not move a sleeping one,
  // so without this the new velocity would have no effect yet.
  slot_->body->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
  return slot_ ? FromBt(slot_->body->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
  if (!slot_) {
    pendingAngularVelocity_ = w;
    return;
  }
  slot_->body->setAngularVelocity(ToBt(w));
  slot_->body->activate(true);
}

Vec3 Rigidbody::worldCenterOfMass() const {
  if (!slot_) return gameObject().WorldMatrix().TransformPoint(centerOfMass);
  return FromBt(slot_->body->getCenterOfMassPosition());
}

Vec3 Rigidbody::PointVelocity(Vec3 worldPoint) const {
  if (!slot_) return pendingVelocity_ + Cross(pendingAngularVelocity_, worldPoint - worldCenterOfMass());
  const btRigidBody& b = *slot_->body;
  // Bullet takes the arm from the centre of mass, in world axes, and returns v + w x arm: a spin
  // of (0, 2, 0) with an arm of (3, 0, 0) adds (0, 0, -6).
  return FromBt(b.getVelocityInLocalPoint(ToBt(worldPoint) - b.getCenterOfMassPosition()));
}

void Rigidbody::AddForce(Vec3 force) {
  if (!slot_ || kinematic) return;
  slot_->body->applyCentralForce(ToBt(force));
  slot_->body->activate(true);
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPoint) {
  if (!slot_ || kinematic) return;
  btRigidBody& b = *slot_->body;
  b.applyForce(ToBt(force), ToBt(worldPoint) - b.getCenterOfMassPosition());
  b.activate(true);
}

void Rigidbody::AddTorque(Vec3 torque) {
  if (!slot_ || kinematic) return;
  slot_->body->applyTorque(ToBt(torque));
  slot_->body->activate(true);
}

void Rigidbody::AddImpulse(Vec3 impulse) {
  if (!slot_ || kinematic) return;
  slot_->body->applyCentralImpulse(ToBt(impulse));
  slot_->body->activate(true);
}

void Rigidbody::AddImpulseAtPosition(Vec3 impulse, Vec3 worldPoint) {
  if (!slot_ || kinematic) return;
  btRigidBody& b = *slot_->body;
  b.applyImpulse(ToBt(impulse), ToBt(worldPoint) - b.getCenterOfMassPosition());
  b.activate(true);
}

void Rigidbody::Sleep() {
  if (!slot_ || kinematic) return;
  btRigidBody& b = *slot_->body;
  b.setLinearVelocity({0, 0, 0});
  b.setAngularVelocity({0, 0, 0});
  b.clearForces();
  // Forced, because setActivationState would leave a body whose deactivation is disabled as it
  // was.
  b.forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (slot_) slot_->body->activate(true);
}

bool Rigidbody::IsSleeping() const { return slot_ && !kinematic && !slot_->body->isActive(); }

void Rigidbody::Teleport(Vec3 position, Quat rotation) {
  GameObject& object = gameObject();
  object.SetRotation(rotation);
  object.SetPosition(position);
  pendingVelocity_ = pendingAngularVelocity_ = Vec3{};
  if (!slot_) return;
  btRigidBody& b = *slot_->body;
  btQuaternion q = ToBt(object.rotation());
  // A Bullet body's origin is its centre of mass, so the offset is turned with the object and
  // added: position (10, 0, 0), a quarter turn about y and an offset of (0, 0, 1) put the body at
  // (11, 0, 0).
  btTransform pose(q, ToBt(object.position()) + quatRotate(q, slot_->comOffset));
  b.setWorldTransform(pose);
  b.setInterpolationWorldTransform(pose);
  b.setLinearVelocity({0, 0, 0});
  b.setAngularVelocity({0, 0, 0});
  b.setInterpolationLinearVelocity({0, 0, 0});
  b.setInterpolationAngularVelocity({0, 0, 0});
  b.clearForces();
  b.activate(true);
  // The handle is null while the body is in no Bullet world. Updating its bounds now lets a ray
  // cast before the next step find it in its new place.
  if (b.getBroadphaseHandle()) scene().physics().impl_->world.updateSingleAabb(&b);
  slot_->placedPosition = object.position();
  slot_->placedRotation = object.rotation();
}

void Rigidbody::Describe(Fields& fields) const {
  Vec3 v = velocity();
  fields.Add("velocity", v);
  fields.Add("bodySpeed", v.Length());
  fields.Add("sleeping", IsSleeping());
}

}  // namespace engine
