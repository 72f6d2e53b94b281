/*
 * Passes a collider's enable, disable and destroy events to its scene's physics world, which sets
 * the slot the other methods read; without a slot they do nothing, return null or give zero
 * bounds.
 */
#include "engine/physics/collider.h"

#include "engine/physics/bullet_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene.h"

namespace engine {

void Collider::OnEnabled() { scene().physics().AddCollider(*this); }
void Collider::OnDisabled() { scene().physics().RemoveCollider(*this); }
void Collider::OnDestroyed() { scene().physics().RemoveCollider(*this); }

void Collider::ShapeChanged() {
  if (slot_) scene().physics().MarkShapeChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return slot_ && slot_->body ? slot_->body->rigidbody : nullptr; }

void Collider::WorldBounds(Vec3& min, Vec3& max) const {
  min = max = Vec3{};
  if (!slot_ || !slot_->shape) return;
  btTransform pose;
  if (slot_->object) {
    pose = slot_->object->getWorldTransform();
  } else if (slot_->body && slot_->child >= 0) {
    // A body's solid collider has no object of its own, so its pose is the body's pose times its
    // child transform.
    pose = slot_->body->body->getWorldTransform() * slot_->body->compound->getChildTransform(slot_->child);
  } else {
    return;
  }
  btVector3 lo, hi;
  slot_->shape->getAabb(pose, lo, hi);
  min = FromBt(lo);
  max = FromBt(hi);
}

}  // namespace engine
