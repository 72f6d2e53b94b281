#pragma once
// A ball joint between this object's body and another body: the point `anchor` (this
// object's local space) is held on the point `connectedAnchor` (the connected body's
// local space), while both bodies turn freely about it, like a trailer on a tow hitch.
// The two bodies do not collide with each other. The joint holds while both bodies are
// in the world; a new connectedBody or new anchors take effect at the next physics step.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/physics/physics_world.h"
#include "engine/ref.h"

namespace engine {

class Rigidbody;

class HitchJoint : public Component {
 public:
  Ref<Rigidbody> connectedBody;
  Vec3 anchor{};
  Vec3 connectedAnchor{};

  // True while the joint holds the two bodies together (after a physics step).
  bool connected() const;
  void Describe(Fields& fields) const override;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld::JointSlot* slot_ = nullptr;
};

}  // namespace engine
