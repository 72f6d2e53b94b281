/*
 * Turns a collider component into a Bullet shape and a world pose. MakeShape bakes size and scale
 * into the shape but leaves the collider's centre out; ColliderPose adds the centre when it places
 * the shape, so the two belong together. A mesh shape keeps a pointer to its triangle store, so
 * the caller must hold the store for as long as the shape lives.
 */
#include "engine/physics/collider_shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"

namespace engine {
namespace {

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

std::unique_ptr<btCollisionShape> Capsule(const CapsuleCollider& c, Vec3 s) {
  float along = c.direction == CapsuleCollider::kX ? s.x : c.direction == CapsuleCollider::kZ ? s.z : s.y;
  // The radius grows with the larger of the two scales across the capsule, since its section must
  // stay round.
  float across = c.direction == CapsuleCollider::kX   ? std::max(s.y, s.z)
                 : c.direction == CapsuleCollider::kZ ? std::max(s.x, s.y)
                                                      : std::max(s.x, s.z);
  float radius = std::max(c.radius * across, 1e-3f);
  // Bullet's capsule height leaves the caps out: height 2 and radius 0.5 give a cylinder of 1. A
  // capsule shorter than its own diameter gets 0 and becomes a sphere.
  float cylinder = std::max(c.height * along - 2 * radius, 0.0f);
  if (c.direction == CapsuleCollider::kX) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
  if (c.direction == CapsuleCollider::kZ) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
  return std::make_unique<btCapsuleShape>(radius, cylinder);
}

std::unique_ptr<btCollisionShape> Hull(const ConvexHullCollider& c, Vec3 s) {
  auto hull = std::make_unique<btConvexHullShape>();
  // False puts off the bounds update, which recalcLocalAabb then does once for all the points.
  for (Vec3 p : c.points) hull->addPoint(ToBt(p * s), false);
  if (c.points.empty()) hull->addPoint({0, 0, 0}, false);
  hull->recalcLocalAabb();
  hull->setMargin(0.01f);
  return hull;
}

std::unique_ptr<btCollisionShape> TriangleMesh(const MeshCollider& c, Vec3 s,
                                               std::unique_ptr<btTriangleMesh>& triangles) {
  const std::vector<Vec3>& vertices = c.mesh ? c.mesh->positions : c.vertices;
  const std::vector<uint32_t>& indices = c.mesh ? c.mesh->indices : c.indices;
  triangles = std::make_unique<btTriangleMesh>(true, false);
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    uint32_t a = indices[i], b = indices[i + 1], d = indices[i + 2];
    // An index past the vertex list drops its triangle; the loop bound already drops one or two
    // indices left over at the end.
    if (a >= vertices.size() || b >= vertices.size() || d >= vertices.size()) continue;
    triangles->addTriangle(ToBt(vertices[a] * s), ToBt(vertices[b] * s), ToBt(vertices[d] * s));
  }
  if (triangles->getNumTriangles() == 0) {
    LogError("mesh collider on \"" + c.gameObject().name() + "\" has no triangles");
    // An empty shape still lets the caller place the collider, which then touches nothing.
    return std::make_unique<btEmptyShape>();
  }
  return std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
}

}  // namespace

std::unique_ptr<btCollisionShape> MakeShape(const Collider& collider, Vec3 scale,
                                            std::unique_ptr<btTriangleMesh>& triangles) {
  Vec3 s = Abs(scale);
  switch (collider.shape()) {
    case ColliderShape::kBox: {
      Vec3 half = Abs(static_cast<const BoxCollider&>(collider).size) * s * 0.5f;
      return std::make_unique<btBoxShape>(ToBt(half));
    }
    case ColliderShape::kSphere: {
      float r = static_cast<const SphereCollider&>(collider).radius * std::max({s.x, s.y, s.z});
      return std::make_unique<btSphereShape>(std::max(r, 1e-3f));
    }
    case ColliderShape::kCapsule:
      return Capsule(static_cast<const CapsuleCollider&>(collider), s);
    case ColliderShape::kConvexHull:
      return Hull(static_cast<const ConvexHullCollider&>(collider), s);
    case ColliderShape::kMesh:
      return TriangleMesh(static_cast<const MeshCollider&>(collider), s, triangles);
  }
  return std::make_unique<btEmptyShape>();
}

btTransform ColliderPose(const Collider& collider, Vec3 objectPosition, Quat objectRotation) {
  Vec3 offset = collider.center * LossyScale(collider.gameObject());
  btQuaternion q = ToBt(objectRotation);
  // The scaled centre turns with the object: centre (0, 1, 0) at scale 2 lies 2 units along the
  // object's own Y.
  return btTransform(q, ToBt(objectPosition) + quatRotate(q, ToBt(offset)));
}

}  // namespace engine
