#pragma once
// The scene's physics world (on Bullet): bodies, static colliders, trigger zones and
// wheels. The engine steps it once per fixed physics step, after the components'
// OnPhysicsStep: wheels push their bodies, the solver moves everything, each body's
// object is put where its body is, then the zones' overlaps are gathered for the
// trigger events. No Bullet type shows outside this folder.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math.h"

namespace engine {

class Collider;
class HitchJoint;
class MeshCollider;
class Rigidbody;
class WheelCollider;

struct RaycastHit {
  Vec3 point{};
  Vec3 normal{};
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // null for a static collider
};

class PhysicsWorld {
 public:
  static constexpr int kLayerCount = 32;

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vec3 gravity() const;
  void SetGravity(Vec3 gravity);

  // Which layers collide (and meet in trigger zones); all do at first. Symmetric.
  void SetLayerCollision(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;
  uint32_t LayerMask(int layer) const;

  // The nearest solid collider (zones are passed through) on a layer in `layerMask`
  // along the ray; `dir` need not be of unit length.
  bool Raycast(Vec3 origin, Vec3 dir, float maxDistance, RaycastHit& hit, uint32_t layerMask = ~0u);

  // One fixed step of `seconds`: wheels, solver, poses back to the objects, overlaps.
  void Step(float seconds);

  // The zone / body overlaps found by the last step, ordered by when each collider was
  // last shown. `body` is a solid collider of a body other than the zone's own.
  struct TriggerPair {
    Collider* zone;
    Collider* body;
    friend bool operator==(const TriggerPair&, const TriggerPair&) = default;
  };
  const std::vector<TriggerPair>& triggerPairs() const;

  int bodyCount() const;

  // Makes the shape of a mesh collider that has not joined the world yet (its scene is
  // being loaded), at its object's scale now, so that the frame it joins in (the scene's
  // first) need not build the mesh's triangle tree. Kept until the first step.
  void MakeShapeAhead(const MeshCollider& collider);

  // The Bullet side, and its records of the components (defined inside the folder).
  struct Impl;
  struct BodySlot;
  struct ColliderSlot;
  struct WheelSlot;
  struct JointSlot;

 private:
  friend class Collider;
  friend class HitchJoint;
  friend class Rigidbody;
  friend class WheelCollider;

  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void MarkShapeChanged(Collider& collider);
  void AddWheel(WheelCollider& wheel);
  void RemoveWheel(WheelCollider& wheel);
  void AddJoint(HitchJoint& joint);
  void RemoveJoint(HitchJoint& joint);

  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
