/*
 * Registers a hitch joint with the physics world and keeps its Bullet constraint matched to the
 * two bodies. Adding a joint only makes a slot; ConnectJoints, run in each physics step, looks up
 * both bodies and makes, keeps or remakes the constraint. It reads comOffset, so it must run after
 * the bodies are rebuilt.
 */
#include "engine/physics/hitch_joint.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene.h"

namespace engine {

void HitchJoint::OnEnabled() { scene().physics().AddJoint(*this); }
void HitchJoint::OnDisabled() { scene().physics().RemoveJoint(*this); }
void HitchJoint::OnDestroyed() { scene().physics().RemoveJoint(*this); }

bool HitchJoint::connected() const { return slot_ && slot_->constraint; }

void HitchJoint::Describe(Fields& fields) const {
  fields.Add("connected", connected());
  fields.Add("connectedBody", connectedBody ? connectedBody->gameObject().name() : std::string());
}

void PhysicsWorld::AddJoint(HitchJoint& joint) {
  if (joint.slot_) return;
  auto slot = std::make_unique<JointSlot>();
  slot->joint = &joint;
  joint.slot_ = slot.get();
  impl_->joints.push_back(std::move(slot));
}

void PhysicsWorld::RemoveJoint(HitchJoint& joint) {
  JointSlot* slot = joint.slot_;
  if (!slot) return;
  impl_->Disconnect(*slot);
  joint.slot_ = nullptr;
  auto& joints = impl_->joints;
  // A non-null slot_ means the slot is in the list, so the search finds it; the erase then frees
  // it.
  joints.erase(std::find_if(joints.begin(), joints.end(), [slot](const auto& j) { return j.get() == slot; }));
}

void PhysicsWorld::Impl::Disconnect(JointSlot& joint) {
  // The world holds a raw pointer, so the constraint must leave it before it is freed.
  if (joint.constraint) world.removeConstraint(joint.constraint.get());
  joint.constraint.reset();
  joint.own = joint.other = nullptr;
}

void PhysicsWorld::Impl::ConnectJoints() {
  for (auto& slot : joints) {
    JointSlot& joint = *slot;
    const HitchJoint& component = *joint.joint;
    Rigidbody* ownBody = BodyAbove(component.gameObject());
    Rigidbody* otherBody = component.connectedBody.get();
    BodySlot* own = ownBody ? ownBody->slot_ : nullptr;
    BodySlot* other = otherBody ? otherBody->slot_ : nullptr;
    // A null slot means that body is not in the physics world; the joint stays registered and is
    // tried again at the next step.
    if (!own || !other || own == other) {
      Disconnect(joint);
      continue;
    }
    // The anchors in each body's own frame, which Bullet keeps at the centre of mass.
    const Vec3 ownAnchor = component.anchor * LossyScale(ownBody->gameObject());
    const Vec3 otherAnchor = component.connectedAnchor * LossyScale(otherBody->gameObject());
    // With scale 1, an anchor at z = -2 and a centre of mass at z = 0.5 give a pivot at z = -2.5.
    const btVector3 pivotOwn = ToBt(ownAnchor) - own->comOffset;
    const btVector3 pivotOther = ToBt(otherAnchor) - other->comOffset;
    if (joint.constraint && joint.own == own && joint.other == other && joint.pivotOwn == pivotOwn &&
        joint.pivotOther == pivotOther)
      continue;
    Disconnect(joint);
    joint.constraint = std::make_unique<btPoint2PointConstraint>(*own->body, *other->body, pivotOwn, pivotOther);
    world.addConstraint(joint.constraint.get(), true);
    joint.own = own;
    joint.other = other;
    joint.pivotOwn = pivotOwn;
    joint.pivotOther = pivotOther;
  }
}

}  // namespace engine
