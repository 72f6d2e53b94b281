#pragma once
// Collision shapes on an object. Colliders on an object with a Rigidbody, or below it,
// make up that body's shape; colliders with no Rigidbody above them stand still (roads,
// walls, ramps). A trigger collider makes nothing bounce: it reports the bodies that
// enter, stay in and leave it (OnTriggerEnter / Stay / Exit on both objects).
//
// A collider reads its shape, centre and its object's scale when it is shown; after
// changing them on a shown collider, call ShapeChanged(). A static collider keeps the
// place it was shown at (move things through a kinematic Rigidbody); a trigger zone
// follows its object at every physics step.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/physics/physics_world.h"

namespace engine {

struct Mesh;
class Rigidbody;

enum class ColliderShape { kBox, kSphere, kCapsule, kConvexHull, kMesh };

class Collider : public Component {
 public:
  Vec3 center{};  // in the object's local space
  bool isTrigger = false;
  // 0..31. A collider of a body collides as its body's layer; a collider with no body
  // (static or a zone) as its own.
  int layer = 0;

  virtual ColliderShape shape() const = 0;
  // Rebuilds the shape from the fields above at the next physics step.
  void ShapeChanged();
  // The body this collider belongs to, if any (resolved at the physics step).
  Rigidbody* attachedRigidbody() const;
  // World-space bounds, as the physics world last placed the collider (empty before).
  void WorldBounds(Vec3& min, Vec3& max) const;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld::ColliderSlot* slot_ = nullptr;
};

class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};
  ColliderShape shape() const override { return ColliderShape::kBox; }
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  ColliderShape shape() const override { return ColliderShape::kSphere; }
};

class CapsuleCollider : public Collider {
 public:
  enum Axis { kX = 0, kY = 1, kZ = 2 };
  float radius = 0.5f;
  float height = 2;  // end to end, the caps included
  int direction = kY;
  ColliderShape shape() const override { return ColliderShape::kCapsule; }
};

// The convex hull of the points (local space), for car bodies and rocks.
class ConvexHullCollider : public Collider {
 public:
  std::vector<Vec3> points;
  ColliderShape shape() const override { return ColliderShape::kConvexHull; }
};

// A triangle mesh that never moves: roads, ramps, kerbs. Takes the triangles of
// `mesh` when set, else `vertices` and `indices` (three per triangle).
class MeshCollider : public Collider {
 public:
  std::shared_ptr<const Mesh> mesh;
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;
  ColliderShape shape() const override { return ColliderShape::kMesh; }
};

}  // namespace engine
