#pragma once
// Rays through the world's broadphase, met exactly by boxes of any size (Bullet's own
// ray test treats a box as a rounded convex shape and misses or stops short near its
// edges, and on a box kilometres wide loses the face altogether). Other shapes use
// Bullet's test.
#include <btBulletCollisionCommon.h>

#include <functional>

namespace engine {

struct RayTestHit {
  const btCollisionObject* object = nullptr;
  int child = 0;  // the compound child it hit; 0 for a shape of its own
  btScalar fraction = 1;
  btVector3 normal{0, 1, 0};  // unit, world space
};

// The nearest hit from `from` to `to` on an object `accept` lets through. A ray that
// starts inside a box hits it at once, its normal pointing out through the nearest face.
bool RayTest(btCollisionWorld& world, const btVector3& from, const btVector3& to,
             const std::function<bool(const btCollisionObject&)>& accept, RayTestHit& hit);

}  // namespace engine
