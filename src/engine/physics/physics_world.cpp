/*
 * Keeps a Bullet world in step with the scene: shown bodies, colliders and wheels become Bullet
 * objects, a step simulates them, and rays are answered from the same world. Showing a component
 * makes a slot and queues it; ResolvePending later finds the owning body and builds the shapes, so
 * the order in which an object's parts are shown does not matter. Impl owns the slots, while
 * components, queues and Bullet's user pointers hold them as plain pointers, so a removal has to
 * clear those before it frees the slot. Step takes in the game's changes, simulates, writes poses
 * back and then reads the contacts.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_shapes.h"
#include "engine/physics/ray_test.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh.h"

namespace engine {
namespace {

// Removes each copy of the pointer and keeps the order of the rest. A value that is not in the
// list changes nothing, so callers need not check first.
template <class T>
void EraseValue(std::vector<T*>& list, T* value) {
  list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// Frees the slot as well as dropping it: the last entry takes its place, so the list's order
// changes and `value` dangles afterwards. Clear other pointers to the slot before calling this.
template <class T>
void EraseOwned(std::vector<std::unique_ptr<T>>& list, T* value) {
  auto it = std::find_if(list.begin(), list.end(), [&](const std::unique_ptr<T>& p) { return p.get() == value; });
  if (it == list.end()) return;
  std::swap(*it, list.back());
  list.pop_back();
}

// Bullet asks before it pairs two objects' bounds; only pairs that can touch or fire a
// zone are kept, so a step never looks at zone against zone or wall against wall.
class PairFilter : public btOverlapFilterCallback {
 public:
  // Keeps a reference to the Impl that owns it, so it must not outlive that Impl.
  explicit PairFilter(const PhysicsWorld::Impl& world) : world_(world) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    return world_.ShouldPair(*static_cast<const btCollisionObject*>(a->m_clientObject),
                             *static_cast<const btCollisionObject*>(b->m_clientObject));
  }

 private:
  const PhysicsWorld::Impl& world_;
};

}  // namespace

// Takes the length of each of the matrix's first three columns, so scales of all parents are
// included. Lengths carry no sign: a mirroring scale of -2 comes back as 2.
Vec3 LossyScale(const GameObject& object) {
  Mat4 m = object.WorldMatrix();
  auto column = [&](int c) { return Vec3{m.m[c * 4], m.m[c * 4 + 1], m.m[c * 4 + 2]}.Length(); };
  return {column(0), column(1), column(2)};
}

PhysicsWorld::Impl::Impl() {
  // All bits set: each layer meets each other layer until SetLayerCollision clears a pair.
  layerMasks.fill(~0u);
  filter = std::make_unique<PairFilter>(*this);
  // With this callback set, Bullet asks ShouldPair instead of comparing its own collision groups
  // and masks.
  world.getPairCache()->setOverlapFilterCallback(filter.get());
  // Only moving objects get their bounds refreshed each step; the world's static
  // colliders (a whole city of them) cost nothing while they stand still.
  world.setForceUpdateAllAabbs(false);
  world.setGravity({0, -9.81f, 0});
}

// The slots are declared after the Bullet world and so are destroyed before it. Taking them out
// here keeps the world from holding freed objects when its own destructor runs. Constraints go
// first because they refer to the bodies.
PhysicsWorld::Impl::~Impl() {
  for (auto& joint : joints)
    if (joint->constraint) world.removeConstraint(joint->constraint.get());
  for (auto& slot : colliders)
    if (slot->object && slot->object->getBroadphaseHandle()) world.removeCollisionObject(slot->object.get());
  for (auto& slot : bodies)
    if (slot->body) world.removeRigidBody(slot->body.get());
}

// Decides from the user index and user pointer, so both must be set before an object joins the
// world. The answer is kept with the pair: a later change of layer or of kinematic has no effect
// until the object's proxy is made again.
bool PhysicsWorld::Impl::ShouldPair(const btCollisionObject& a, const btCollisionObject& b) const {
  int ka = a.getUserIndex(), kb = b.getUserIndex();
  if (ka == kStaticObject && kb == kStaticObject) return false;
  if (ka == kZoneObject && kb == kZoneObject) return false;
  auto bodyOf = [](const btCollisionObject& o) { return static_cast<const BodySlot*>(o.getUserPointer()); };
  auto colliderOf = [](const btCollisionObject& o) { return static_cast<const ColliderSlot*>(o.getUserPointer()); };
  if (ka == kZoneObject || kb == kZoneObject) {
    const btCollisionObject& zoneObject = ka == kZoneObject ? a : b;
    const btCollisionObject& other = ka == kZoneObject ? b : a;
    if (other.getUserIndex() != kBodyObject) return false;
    const ColliderSlot* zone = colliderOf(zoneObject);
    const BodySlot* body = bodyOf(other);
    // A zone riding on a body ignores that body, or a car would keep firing the zone it carries.
    // Kinematic bodies do count here, unlike against walls.
    return zone->body != body && Collides(zone->collider->layer, body->layer);
  }
  if (ka == kBodyObject && kb == kBodyObject) {
    const BodySlot* x = bodyOf(a);
    const BodySlot* y = bodyOf(b);
    // Two kinematic bodies cannot push each other, so they are not paired; one dynamic body of the
    // two is enough.
    return (!x->kinematic || !y->kinematic) && Collides(x->layer, y->layer);
  }
  const BodySlot* body = bodyOf(ka == kBodyObject ? a : b);
  const ColliderSlot* wall = colliderOf(ka == kBodyObject ? b : a);
  return !body->kinematic && Collides(body->layer, wall->collider->layer);
}

// --- registration ---------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
// Defaulted here, where Impl is a complete type, as the unique_ptr needs to delete it.
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const { return FromBt(impl_->world.getGravity()); }

// Bullet hands new world gravity to bodies that are awake. Resetting the remembered mass makes
// ApplySettings set it on each body at the next step, sleeping ones included.
void PhysicsWorld::SetGravity(Vec3 gravity) {
  impl_->world.setGravity(ToBt(gravity));
  for (auto& slot : impl_->bodies) slot->mass = -1;  // settings are applied again
}

// Sets both directions, so the masks stay symmetric and ShouldPair may ask in either order. With
// (2, 5, false), bit 5 of mask 2 and bit 2 of mask 5 are cleared. Layers out of range are ignored.
void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
  auto set = [&](int x, int y) {
    if (collide) impl_->layerMasks[x] |= 1u << y;
    else impl_->layerMasks[x] &= ~(1u << y);
  };
  set(a, b);
  set(b, a);
  // Pairs Bullet already keeps were chosen under the old masks; ResolvePending has them chosen
  // again.
  impl_->layersChanged = true;
}

// Wraps layer numbers to 0..31 instead of refusing them, so 33 is read as layer 1.
bool PhysicsWorld::LayersCollide(int a, int b) const { return impl_->Collides(a, b); }

uint32_t PhysicsWorld::LayerMask(int layer) const { return impl_->layerMasks[layer & 31]; }

int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }

const std::vector<PhysicsWorld::TriggerPair>& PhysicsWorld::triggerPairs() const { return impl_->triggerPairs; }

// Makes the Bullet body but leaves it out of the world; Rebuild adds it once its colliders are
// known. Adding a body that is already shown does nothing.
void PhysicsWorld::AddBody(Rigidbody& rigidbody) {
  if (rigidbody.slot_) return;
  auto owned = std::make_unique<BodySlot>();
  BodySlot& slot = *owned;
  slot.rigidbody = &rigidbody;
  slot.order = impl_->nextOrder++;
  slot.index = impl_->bodies.size();
  slot.compound = std::make_unique<btCompoundShape>();
  GameObject& object = rigidbody.gameObject();
  slot.placedPosition = object.position();
  slot.placedRotation = object.rotation();
  // Mass 1 and the empty compound are placeholders: ApplySettings below sets the real mass, and
  // Rebuild replaces the compound.
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, slot.compound.get());
  info.m_startWorldTransform = btTransform(ToBt(slot.placedRotation), ToBt(slot.placedPosition));
  info.m_friction = 0.6f;
  slot.body = std::make_unique<btRigidBody>(info);
  slot.body->setUserIndex(kBodyObject);
  slot.body->setUserPointer(&slot);
  // The velocity may have been saved by RemoveBody, so a body that is hidden and shown again keeps
  // moving as before.
  slot.body->setLinearVelocity(ToBt(rigidbody.pendingVelocity_));
  slot.body->setAngularVelocity(ToBt(rigidbody.pendingAngularVelocity_));
  rigidbody.slot_ = &slot;
  impl_->bodies.push_back(std::move(owned));
  impl_->ApplySettings(slot);
  impl_->dirtyBodies.push_back(&slot);
  // Colliders already shown below it (static until now) and wheels join it.
  std::vector<Collider*> below;
  object.GetComponentsInChildren(below);
  for (Collider* c : below) {
    // A pending slot is in the queue already and must not enter it twice. The others are resolved
    // afresh by BodyAbove, so one that sits under a nearer body goes back to that body.
    if (!c->slot_ || c->slot_->pending) continue;
    impl_->Unlink(*c->slot_);
    c->slot_->pending = true;
    impl_->pendingColliders.push_back(c->slot_);
  }
  std::vector<WheelCollider*> wheels;
  object.GetComponentsInChildren(wheels);
  for (WheelCollider* w : wheels) {
    if (!w->slot_ || w->slot_->pending) continue;
    w->slot_->pending = true;
    impl_->pendingWheels.push_back(w->slot_);
  }
}

// Sends what made up the body back to the queues, where ResolvePending gives each part to the next
// shown body above it or, for a collider with none, makes it static. The body must be out of the
// Bullet world by now, since the shapes its compound points to are freed here.
void PhysicsWorld::Impl::DetachAll(BodySlot& body) {
  for (ColliderSlot* c : body.colliders) {
    c->body = nullptr;
    c->child = -1;
    c->shape.reset();
    c->triangles.reset();
    if (!c->pending) {
      c->pending = true;
      pendingColliders.push_back(c);
    }
  }
  body.colliders.clear();
  for (WheelSlot* w : body.wheels) {
    w->body = nullptr;
    w->grounded = false;
    if (!w->pending) {
      w->pending = true;
      pendingWheels.push_back(w);
    }
  }
  body.wheels.clear();
  // A zone riding on this body looks for its body again.
  for (ColliderSlot* z : zones) {
    if (z->body != &body) continue;
    Unlink(*z);
    z->pending = true;
    pendingColliders.push_back(z);
  }
}

// Undoes AddBody in an order that matters: velocities are read while the Bullet body exists,
// constraints go before the body they hold, and the body leaves the world before its shapes are
// freed.
void PhysicsWorld::RemoveBody(Rigidbody& rigidbody) {
  BodySlot* slot = rigidbody.slot_;
  if (!slot) return;
  rigidbody.pendingVelocity_ = FromBt(slot->body->getLinearVelocity());
  rigidbody.pendingAngularVelocity_ = FromBt(slot->body->getAngularVelocity());
  for (auto& joint : impl_->joints)
    if (joint->own == slot || joint->other == slot) impl_->Disconnect(*joint);
  // A body shown and hidden again before a step or a ray never joined the world, so it has no
  // broadphase handle.
  if (slot->body->getBroadphaseHandle()) impl_->world.removeRigidBody(slot->body.get());
  impl_->DetachAll(*slot);
  EraseValue(impl_->dirtyBodies, slot);
  auto& bodies = impl_->bodies;
  std::size_t index = slot->index;
  // The last body takes the freed place and learns its new index, which its own removal will rely
  // on. For the last body itself the swap changes nothing.
  std::swap(bodies[index], bodies.back());
  bodies[index]->index = index;
  bodies.pop_back();
  rigidbody.slot_ = nullptr;
}

// Builds no shape yet: the object's scale, pose and body are read when the queue is resolved. Each
// showing draws a new order number, so a collider hidden and shown again sorts after the ones
// shown meanwhile.
void PhysicsWorld::AddCollider(Collider& collider) {
  if (collider.slot_) return;
  auto owned = std::make_unique<ColliderSlot>();
  owned->collider = &collider;
  owned->order = impl_->nextOrder++;
  collider.slot_ = owned.get();
  impl_->pendingColliders.push_back(owned.get());
  impl_->colliders.push_back(std::move(owned));
}

// Takes the collider out of Bullet (its own object, or its body's compound).
void PhysicsWorld::Impl::Unlink(ColliderSlot& slot) {
  if (slot.object) {
    if (slot.object->getBroadphaseHandle()) world.removeCollisionObject(slot.object.get());
    slot.object.reset();
  }
  EraseValue(zones, &slot);
  // A body's solid collider has no object of its own, so the compound has to be made again without
  // it. Until Rebuild does so, the compound still points to the shape freed below. Step and
  // Raycast both resolve the queues before they use the world.
  if (slot.body && !slot.collider->isTrigger) {
    EraseValue(slot.body->colliders, &slot);
    if (std::find(dirtyBodies.begin(), dirtyBodies.end(), slot.body) == dirtyBodies.end())
      dirtyBodies.push_back(slot.body);
  }
  slot.body = nullptr;
  slot.child = -1;
  slot.shape.reset();
  slot.triangles.reset();
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  ColliderSlot* slot = collider.slot_;
  if (!slot) return;
  impl_->Unlink(*slot);
  EraseValue(impl_->pendingColliders, slot);
  // The pairs from the last step stay readable between steps, so any that name this collider must
  // go before it does.
  auto& pairs = impl_->triggerPairs;
  pairs.erase(std::remove_if(pairs.begin(), pairs.end(),
                             [&](const TriggerPair& p) { return p.zone == &collider || p.body == &collider; }),
              pairs.end());
  collider.slot_ = nullptr;
  EraseOwned(impl_->colliders, slot);
}

// Takes the old shape out at once and builds the new one when the queue is resolved. A collider
// still pending needs nothing, as its fields have yet to be read.
void PhysicsWorld::MarkShapeChanged(Collider& collider) {
  ColliderSlot* slot = collider.slot_;
  if (!slot || slot->pending) return;
  impl_->Unlink(*slot);
  slot->pending = true;
  impl_->pendingColliders.push_back(slot);
}

void PhysicsWorld::AddWheel(WheelCollider& wheel) {
  if (wheel.slot_) return;
  auto owned = std::make_unique<WheelSlot>();
  owned->wheel = &wheel;
  // The wheel starts with its suspension fully extended.
  owned->travel = wheel.suspensionDistance;
  wheel.slot_ = owned.get();
  impl_->pendingWheels.push_back(owned.get());
  impl_->wheels.push_back(std::move(owned));
}

// The body's list and the queue hold plain pointers to the slot, so both are cleared before it is
// freed.
void PhysicsWorld::RemoveWheel(WheelCollider& wheel) {
  WheelSlot* slot = wheel.slot_;
  if (!slot) return;
  if (slot->body) EraseValue(slot->body->wheels, slot);
  EraseValue(impl_->pendingWheels, slot);
  wheel.slot_ = nullptr;
  EraseOwned(impl_->wheels, slot);
}

// --- the step -------------------------------------------------------------------

Rigidbody* PhysicsWorld::Impl::BodyAbove(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (auto* body = o->GetComponent<Rigidbody>(); body && body->slot_) return body;
  return nullptr;
}

// Runs at the start of a step and before a ray. Colliders go first, so a body that gains several
// of them is rebuilt once, with all of them in its list.
void PhysicsWorld::Impl::ResolvePending() {
  if (layersChanged) {
    layersChanged = false;
    auto& objects = world.getCollisionObjectArray();
    // Making the proxy anew drops the object's old pairs and puts each candidate to the pair
    // filter again.
    for (int i = 0; i < objects.size(); ++i) world.refreshBroadphaseProxy(objects[i]);
  }
  // Works on a copy of the queue; a moved-from vector has no promised contents, hence the clear.
  auto pending = std::move(pendingColliders);
  pendingColliders.clear();
  for (ColliderSlot* slot : pending) {
    slot->pending = false;
    Collider& collider = *slot->collider;
    Rigidbody* owner = BodyAbove(collider.gameObject());
    slot->body = owner ? owner->slot_ : nullptr;
    if (slot->body && !collider.isTrigger) {
      slot->body->colliders.push_back(slot);
      if (std::find(dirtyBodies.begin(), dirtyBodies.end(), slot->body) == dirtyBodies.end())
        dirtyBodies.push_back(slot->body);
      // A body's solid collider gets its shape in Rebuild. A zone on a body goes on from here to
      // an object of its own, keeping the body so that ShouldPair can leave it out.
      continue;
    }
    const GameObject& object = collider.gameObject();
    slot->shape = ShapeOf(collider, LossyScale(object), slot->triangles);
    slot->object = std::make_unique<btCollisionObject>();
    slot->object->setCollisionShape(slot->shape.get());
    slot->object->setUserPointer(slot);
    slot->object->setFriction(0.8f);
    if (collider.isTrigger) {
      slot->object->setUserIndex(kZoneObject);
      slot->object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
      zones.push_back(slot);
    } else {
      slot->object->setUserIndex(kStaticObject);
      slot->object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
      // Standing still, it never needs its bounds refreshed: Bullet skips sleeping
      // objects. Zones stay awake, so one shown around a parked car still sees it.
      slot->object->setActivationState(ISLAND_SLEEPING);
    }
    slot->zonePosition = object.position();
    slot->zoneRotation = object.rotation();
    slot->object->setWorldTransform(ColliderPose(collider, slot->zonePosition, slot->zoneRotation));
    // Joining the world already asks the pair filter, which reads the user index, the pointer and
    // the slot's collider, and it places the bounds from the pose. All of these are therefore set
    // above.
    world.addCollisionObject(slot->object.get());
  }
  auto dirty = std::move(dirtyBodies);
  dirtyBodies.clear();
  for (BodySlot* body : dirty) Rebuild(*body);

  auto wheelsDue = std::move(pendingWheels);
  pendingWheels.clear();
  for (WheelSlot* slot : wheelsDue) {
    slot->pending = false;
    Rigidbody* owner = BodyAbove(slot->wheel->gameObject());
    slot->body = owner ? owner->slot_ : nullptr;
    slot->mountedAt = Vec3{1e30f, 0, 0};  // the mount is taken at the next step
    if (slot->body) slot->body->wheels.push_back(slot);
  }
}

// Serves static colliders and zones; Rebuild makes the shapes of bodies itself. A shape made ahead
// is handed over for good, so two colliders with the same mesh and scale need two of them.
std::unique_ptr<btCollisionShape> PhysicsWorld::Impl::ShapeOf(const Collider& collider, Vec3 scale,
                                                              std::unique_ptr<btTriangleMesh>& triangles) {
  if (collider.shape() == ColliderShape::kMesh) {
    const auto& mesh = static_cast<const MeshCollider&>(collider).mesh;
    for (auto it = shapesAhead.begin(); it != shapesAhead.end(); ++it) {
      // A collider without a mesh fails the first test, because MakeShapeAhead stores no null
      // mesh, so `mesh->version` is not reached through a null pointer. The scale must match
      // exactly, as it is baked into the shape.
      if (it->mesh != mesh || it->version != mesh->version || !(it->scale == scale)) continue;
      std::unique_ptr<btCollisionShape> shape = std::move(it->shape);
      triangles = std::move(it->triangles);
      shapesAhead.erase(it);
      return shape;
    }
  }
  return MakeShape(collider, scale, triangles);
}

// Does nothing for a collider without a shared mesh or one that is already shown. If the mesh's
// version or the scale changes before the collider is resolved, this shape is passed over and a
// new one is made.
void PhysicsWorld::MakeShapeAhead(const MeshCollider& collider) {
  if (!collider.mesh || collider.slot_) return;
  Impl::ShapeAhead ahead;
  ahead.mesh = collider.mesh;
  ahead.version = collider.mesh->version;
  ahead.scale = LossyScale(collider.gameObject());
  ahead.shape = MakeShape(collider, ahead.scale, ahead.triangles);
  impl_->shapesAhead.push_back(std::move(ahead));
}

// Builds the compound from the body's colliders and puts the body at its object's present pose.
// The body leaves the world first, so pairs made with the old shape go with it, and rejoins at the
// end.
void PhysicsWorld::Impl::Rebuild(BodySlot& slot) {
  Rigidbody& rigidbody = *slot.rigidbody;
  const GameObject& object = rigidbody.gameObject();
  bool inWorld = slot.body->getBroadphaseHandle() != nullptr;
  if (inWorld) world.removeRigidBody(slot.body.get());

  Vec3 scale = LossyScale(object);
  Vec3 position = object.position();
  Quat rotation = object.rotation();
  slot.centerOfMass = rigidbody.centerOfMass;
  // Bullet puts a body's origin at its centre of mass. With centerOfMass (0, -0.5, 0) and scale 2
  // the offset is (0, -1, 0): an unrotated object at (0, 3, 0) has its body at (0, 2, 0), and a
  // collider centred on the object becomes a child at (0, 1, 0).
  slot.comOffset = ToBt(rigidbody.centerOfMass * scale);
  btVector3 com = ToBt(position) + quatRotate(ToBt(rotation), slot.comOffset);
  btTransform bodyPose(ToBt(rotation), com);
  btTransform toBody = bodyPose.inverse();

  slot.compound = std::make_unique<btCompoundShape>();
  int child = 0;
  for (ColliderSlot* c : slot.colliders) {
    const GameObject& holder = c->collider->gameObject();
    c->shape = MakeShape(*c->collider, LossyScale(holder), c->triangles);
    if (c->collider->shape() == ColliderShape::kMesh && !rigidbody.kinematic)
      LogError("mesh collider on \"" + holder.name() + "\" moves with a body: it only meets convex shapes");
    btTransform world = ColliderPose(*c->collider, holder.position(), holder.rotation());
    slot.compound->addChildShape(toBody * world, c->shape.get());
    // The child's number equals the collider's place in `slot.colliders`. Cast and
    // GatherTriggerPairs turn Bullet's child index back into a collider on that promise.
    c->child = child++;
  }
  slot.body->setCollisionShape(slot.compound.get());
  slot.body->setWorldTransform(bodyPose);
  slot.body->setInterpolationWorldTransform(bodyPose);
  // Records the pose as the world's own, so FollowObject does not take it for a move by the game.
  slot.placedPosition = position;
  slot.placedRotation = rotation;
  slot.mass = -1;  // inertia follows the new shape
  slot.shapeDirty = false;
  // Mounts are kept in the centre-of-mass frame, which may just have moved. No wheel sits at 1e30,
  // so the comparison fails and the mount is taken again.
  for (WheelSlot* w : slot.wheels) w->mountedAt = Vec3{1e30f, 0, 0};
  // Called while the body is out of the world, so a change of layer or kind does not add it here;
  // the line after adds it once.
  ApplySettings(slot);
  world.addRigidBody(slot.body.get());
}

// Compares the component's fields with the values last applied and touches Bullet where they
// differ, so calling it for each body at each step stays cheap.
void PhysicsWorld::Impl::ApplySettings(BodySlot& slot) {
  const Rigidbody& r = *slot.rigidbody;
  btRigidBody& body = *slot.body;
  // Pairs are chosen when a body joins the world: a new layer or kind rejoins it.
  bool rejoin = r.layer != slot.layer || r.kinematic != slot.kinematic;
  bool inWorld = body.getBroadphaseHandle() != nullptr;
  if (rejoin) {
    if (inWorld) world.removeRigidBody(&body);
    slot.layer = r.layer;
    slot.kinematic = r.kinematic;
    // Forces the mass block below to run, which is also where the kinematic and static flags are
    // set.
    slot.mass = -1;
  }
  if (r.mass != slot.mass || r.useGravity != slot.useGravity) {
    slot.mass = r.mass;
    slot.useGravity = r.useGravity;
    if (slot.kinematic) {
      // Zero mass makes Bullet flag the body as static, so the flags are corrected after this call
      // and not before it.
      body.setMassProps(0, {0, 0, 0});
      body.setCollisionFlags((body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                             ~btCollisionObject::CF_STATIC_OBJECT);
      body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
      // Bullet takes zero mass to mean static, so a dynamic body keeps at least a thousandth. The
      // slot remembers the unclamped value; otherwise a mass of 0 would look changed at each step.
      btScalar mass = std::max(r.mass, 1e-3f);
      btVector3 inertia(0, 0, 0);
      if (slot.compound->getNumChildShapes() > 0) {
        slot.compound->calculateLocalInertia(mass, inertia);
      } else {
        // With zero inertia Bullet would not let the body turn at all. A mass of 10 gives 0.4 * 10
        // * 0.25 = 1 about each axis.
        btScalar i = 0.4f * mass * 0.25f;  // a ball of half a metre
        inertia.setValue(i, i, i);
      }
      body.setMassProps(mass, inertia);
      body.setCollisionFlags(body.getCollisionFlags() &
                             ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
      // Lets a body that was kinematic fall asleep again.
      if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    }
    // Without the flag, Bullet would hand world gravity back to the body when it next joins the
    // world or when the world's gravity changes.
    body.setFlags(r.useGravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                               : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(r.useGravity && !slot.kinematic ? world.getGravity() : btVector3(0, 0, 0));
    body.updateInertiaTensor();
  }
  if (r.drag != slot.drag || r.angularDrag != slot.angularDrag) {
    slot.drag = r.drag;
    slot.angularDrag = r.angularDrag;
    // Bullet keeps (1 - damping)^dt of the velocity each step; drag keeps 1 / (1 + drag dt).
    auto damping = [](float drag) {
      // Solves (1 - damping)^dt = kept for a step of 0.02 s. Drag 1 keeps 1 / 1.02 = 0.980 per
      // step, and 0.980 to the 50th is about 0.37, so damping is about 0.63. Negative drag counts
      // as 0, which gives no damping.
      const float dt = 0.02f;
      float kept = 1.0f / (1.0f + std::max(drag, 0.0f) * dt);
      return std::clamp(1.0f - std::pow(kept, 1.0f / dt), 0.0f, 1.0f);
    };
    body.setDamping(damping(r.drag), damping(r.angularDrag));
  }
  if (rejoin && inWorld) world.addRigidBody(&body);
  // A new centre of mass moves the body's origin against all its children, so the compound must be
  // rebuilt. The flag keeps the body from being queued twice.
  if (r.centerOfMass != slot.centerOfMass && !slot.shapeDirty) {
    slot.shapeDirty = true;
    dirtyBodies.push_back(&slot);
  }
}

// Carries a move made by the game into Bullet. Exact comparison works because PlaceObject stores
// the pose as read back from the object, so the simulation's own motion does not count as a move.
// Velocity is left alone: a teleported body keeps its speed.
void PhysicsWorld::Impl::FollowObject(BodySlot& slot) {
  const GameObject& object = slot.rigidbody->gameObject();
  Vec3 position = object.position();
  Quat rotation = object.rotation();
  if (position == slot.placedPosition && Same(rotation, slot.placedRotation)) return;
  btQuaternion q = ToBt(rotation);
  btTransform pose(q, ToBt(position) + quatRotate(q, slot.comOffset));
  slot.body->setWorldTransform(pose);
  slot.body->setInterpolationWorldTransform(pose);
  slot.body->activate(true);
  world.updateSingleAabb(slot.body.get());
  slot.placedPosition = position;
  slot.placedRotation = rotation;
}

// Called for the list of zones, so a static collider keeps the place it was given when it was
// resolved.
void PhysicsWorld::Impl::FollowZone(ColliderSlot& zone) {
  const GameObject& object = zone.collider->gameObject();
  Vec3 position = object.position();
  Quat rotation = object.rotation();
  if (position == zone.zonePosition && Same(rotation, zone.zoneRotation)) return;
  zone.zonePosition = position;
  zone.zoneRotation = rotation;
  zone.object->setWorldTransform(ColliderPose(*zone.collider, position, rotation));
  world.updateSingleAabb(zone.object.get());
}

void PhysicsWorld::Impl::PlaceObject(BodySlot& slot) {
  // The game moves kinematic bodies, and a sleeping body has not moved, so neither is written
  // back.
  if (slot.kinematic || !slot.body->isActive()) return;
  const btTransform& pose = slot.body->getWorldTransform();
  btQuaternion q = pose.getRotation();
  GameObject& object = slot.rigidbody->gameObject();
  object.SetRotation(FromBt(q));
  // Reverses the offset used in Rebuild: a body at (0, 2, 0) with offset (0, -1, 0) puts the
  // object at (0, 3, 0).
  object.SetPosition(FromBt(pose.getOrigin() - quatRotate(q, slot.comOffset)));
  // Read back: a parent's transform may round what was written.
  slot.placedPosition = object.position();
  slot.placedRotation = object.rotation();
}

// What the solver pushed with where two solids touch (over all the points they touch
// at): each body of the pair keeps the hardest push it met from one other in this step.
void PhysicsWorld::Impl::NoteContactImpulse(const btPersistentManifold& m) {
  btScalar push = 0;
  // Four points at 50 N s make one push of 200. If the body also meets something else at 120, it
  // keeps 200, not 320.
  for (int p = 0; p < m.getNumContacts(); ++p) push += m.getContactPoint(p).getAppliedImpulse();
  if (push <= 0) return;
  for (const btCollisionObject* object : {m.getBody0(), m.getBody1()}) {
    if (object->getUserIndex() != kBodyObject) continue;
    auto* body = static_cast<BodySlot*>(object->getUserPointer());
    body->contactImpulse = std::max(body->contactImpulse, static_cast<float>(push));
  }
}

// Reads the contacts left by the step: those between solids go to NoteContactImpulse, and those
// between a zone and a body become trigger pairs. Replaces the pairs of the step before.
void PhysicsWorld::Impl::GatherTriggerPairs() {
  triggerPairs.clear();
  int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* a = m->getBody0();
    const btCollisionObject* b = m->getBody1();
    bool zoneFirst = a->getUserIndex() == kZoneObject;
    if (!zoneFirst && b->getUserIndex() != kZoneObject) {
      NoteContactImpulse(*m);
      continue;
    }
    const btCollisionObject* other = zoneFirst ? b : a;
    if (other->getUserIndex() != kBodyObject) continue;
    auto* zone = static_cast<ColliderSlot*>((zoneFirst ? a : b)->getUserPointer());
    auto* body = static_cast<BodySlot*>(other->getUserPointer());
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& point = m->getContactPoint(p);
      // Bullet also keeps points where the shapes are near but do not touch; a positive distance
      // is such a gap.
      if (point.getDistance() > 0) continue;
      // Index 0 belongs to the manifold's first object and index 1 to its second, so the body's
      // child is found on the side opposite the zone.
      int child = zoneFirst ? point.m_index1 : point.m_index0;
      if (child < 0 || child >= static_cast<int>(body->colliders.size())) child = 0;
      if (body->colliders.empty()) break;
      triggerPairs.push_back({zone->collider, body->colliders[child]->collider});
    }
  }
  // Sorting by order of showing makes the sequence independent of addresses and of Bullet's
  // manifold order. It also brings equal pairs together, as unique needs: three touching points on
  // one collider end as one pair.
  auto orderOf = [](const Collider* c) { return c->slot_->order; };
  std::sort(triggerPairs.begin(), triggerPairs.end(), [&](const TriggerPair& x, const TriggerPair& y) {
    if (x.zone != y.zone) return orderOf(x.zone) < orderOf(y.zone);
    return orderOf(x.body) < orderOf(y.body);
  });
  triggerPairs.erase(std::unique(triggerPairs.begin(), triggerPairs.end()), triggerPairs.end());
}

void PhysicsWorld::Step(float seconds) {
  Impl& w = *impl_;
  w.ResolvePending();
  w.shapesAhead.clear();  // made for colliders that were not shown
  // Settings come before the second round of rebuilds, since a changed centre of mass queues the
  // body here. Joints follow, once the bodies have their final centre-of-mass offsets.
  for (auto& body : w.bodies) w.ApplySettings(*body);
  auto dirty = std::move(w.dirtyBodies);
  w.dirtyBodies.clear();
  for (BodySlot* body : dirty) w.Rebuild(*body);
  w.ConnectJoints();
  for (auto& body : w.bodies) w.FollowObject(*body);
  for (ColliderSlot* zone : w.zones) w.FollowZone(*zone);
  for (auto& body : w.bodies)
    if (!body->wheels.empty()) w.DriveWheels(*body, seconds);
  // With 0 substeps Bullet advances once by exactly `seconds`, with no internal clock and no
  // interpolated poses, so the caller decides the step length.
  w.world.stepSimulation(seconds, 0);
  for (auto& body : w.bodies) {
    w.PlaceObject(*body);
    // Reset here, before GatherTriggerPairs notes new pushes, so the last step's value can still
    // be read up to this point.
    body->contactImpulse = 0;
  }
  w.GatherTriggerPairs();
}

// --- queries --------------------------------------------------------------------

bool PhysicsWorld::Impl::Cast(const btVector3& from, const btVector3& to, uint32_t layerMask,
                              const btCollisionObject* ignore, RaycastHit& hit, btScalar& fraction) {
  // A body answers with its own layer, whatever its colliders say; a static collider answers with
  // its own.
  auto accept = [&](const btCollisionObject& object) {
    if (&object == ignore) return false;
    int layer;
    if (object.getUserIndex() == kBodyObject) {
      layer = static_cast<const BodySlot*>(object.getUserPointer())->layer;
    } else if (object.getUserIndex() == kStaticObject) {
      layer = static_cast<const ColliderSlot*>(object.getUserPointer())->collider->layer;
    } else {
      return false;  // zones let rays through
    }
    return ((layerMask >> (layer & 31)) & 1u) != 0;
  };
  RayTestHit found;
  if (!RayTest(world, from, to, accept, found)) return false;
  const btCollisionObject* object = found.object;
  fraction = found.fraction;
  hit.point = FromBt(from.lerp(to, found.fraction));
  hit.normal = FromBt(found.normal);
  if (object->getUserIndex() == kBodyObject) {
    auto* body = static_cast<BodySlot*>(object->getUserPointer());
    int child = found.child;
    // An index outside the list falls back to the first collider, and a body without colliders
    // reports none.
    if (child < 0 || child >= static_cast<int>(body->colliders.size())) child = 0;
    hit.rigidbody = body->rigidbody;
    hit.collider = body->colliders.empty() ? nullptr : body->colliders[child]->collider;
  } else {
    hit.rigidbody = nullptr;
    hit.collider = static_cast<ColliderSlot*>(object->getUserPointer())->collider;
  }
  return true;
}

// Returns false and leaves `hit` untouched for a zero direction, for a distance that is not
// positive (NaN included) and when nothing is met. The direction need not be of unit length.
bool PhysicsWorld::Raycast(Vec3 origin, Vec3 dir, float maxDistance, RaycastHit& hit, uint32_t layerMask) {
  Vec3 unit = Normalized(dir);
  if (unit == Vec3{} || !(maxDistance > 0)) return false;
  // Lets the ray meet colliders shown since the last step. It does not run FollowObject, so an
  // object that was merely moved since then is still met at its old place.
  impl_->ResolvePending();
  btVector3 from = ToBt(origin);
  btVector3 to = ToBt(origin + unit * maxDistance);
  btScalar fraction = 1;
  RaycastHit found;
  if (!impl_->Cast(from, to, layerMask, nullptr, found, fraction)) return false;
  // The fraction runs along the whole ray: 0.25 of a 40 m ray is a hit at 10 m.
  found.distance = fraction * maxDistance;
  hit = found;
  return true;
}

}  // namespace engine
