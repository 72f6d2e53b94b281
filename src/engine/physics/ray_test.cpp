/*
 * Finds the nearest hit along a segment in two stages: the broadphase offers objects whose bounds
 * the ray may cross, then those the caller accepts are tested against their shapes. Compounds are
 * walked child by child, boxes are solved here, and other shapes go to Bullet. Both routes report
 * into one shared best hit, which also limits Bullet's later tests. Distances are fractions of the
 * segment, 0 at its start and 1 at its end.
 */
#include "engine/physics/ray_test.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

// The ray's entry into an axis-aligned box around the origin, in the box's frame.
bool RayBox(const btVector3& a, const btVector3& b, const btVector3& half, btScalar& fraction, btVector3& normal) {
  // Clips the ray against the three pairs of faces: `enter` is the latest entry, `exit` the
  // earliest exit. With half extents of 1, a ray along x from -3 to 1 gets t1 = 0.5 and t2 = 1, so
  // it hits at 0.5 with normal -x.
  const btVector3 d = b - a;
  btScalar enter = -std::numeric_limits<btScalar>::infinity();
  btScalar exit = std::numeric_limits<btScalar>::infinity();
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    // Parallel to these faces: dividing would blow up, and the ray either misses or stays between
    // them, setting no limit.
    if (std::fabs(d[i]) < btScalar(1e-12)) {
      if (std::fabs(a[i]) > half[i]) return false;
      continue;
    }
    btScalar t1 = (-half[i] - a[i]) / d[i];
    btScalar t2 = (half[i] - a[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) {
      enter = t1;
      axis = i;
    }
    exit = std::min(exit, t2);
    if (enter > exit) return false;
  }
  // The box lies behind the start or beyond the end.
  if (exit < 0 || enter > 1) return false;
  normal.setZero();
  if (enter >= 0 && axis >= 0) {
    fraction = enter;
    normal[axis] = d[axis] > 0 ? -1 : 1;
    return true;
  }
  // Starting inside: out through the nearest face.
  int nearest = 0;
  for (int i = 1; i < 3; ++i)
    if (half[i] - std::fabs(a[i]) < half[nearest] - std::fabs(a[nearest])) nearest = i;
  fraction = 0;
  normal[nearest] = a[nearest] < 0 ? -1 : 1;
  return true;
}

class ObjectRay {
 public:
  ObjectRay(const btVector3& from, const btVector3& to, RayTestHit& best) : from_(from), to_(to), best_(best) {}

  void Test(const btCollisionObject& object) { Shape(object, *object.getCollisionShape(), object.getWorldTransform(), 0); }

 private:
  void Shape(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& pose, int child) {
    switch (shape.getShapeType()) {
      case BOX_SHAPE_PROXYTYPE: {
        btTransform toLocal = pose.inverse();
        btScalar fraction;
        btVector3 normal;
        const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
        // A rigid transform keeps fractions along the ray, so only the normal must be turned back
        // to world space.
        if (RayBox(toLocal * from_, toLocal * to_, half, fraction, normal)) Keep(object, child, fraction, pose.getBasis() * normal);
        return;
      }
      case COMPOUND_SHAPE_PROXYTYPE: {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
          Shape(object, *compound.getChildShape(i), pose * compound.getChildTransform(i), i);
        return;
      }
      default:
        Bullet(object, shape, pose, child);
    }
  }

  void Bullet(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& pose, int child) {
    btCollisionWorld::ClosestRayResultCallback result(from_, to_);
    // Starting from the best fraction so far makes Bullet ignore anything farther.
    result.m_closestHitFraction = best_.fraction;
    result.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    btTransform from(btMatrix3x3::getIdentity(), from_), to(btMatrix3x3::getIdentity(), to_);
    btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(&object), &shape, pose, result);
    if (result.hasHit()) Keep(object, child, result.m_closestHitFraction, result.m_hitNormalWorld.normalized());
  }

  void Keep(const btCollisionObject& object, int child, btScalar fraction, const btVector3& normal) {
    // The first hit is taken even at fraction 1, the starting value; after that a tie keeps the
    // earlier one.
    if (best_.object && fraction >= best_.fraction) return;
    best_.object = &object;
    best_.child = child;
    best_.fraction = fraction;
    best_.normal = normal;
  }

  btVector3 from_, to_;
  RayTestHit& best_;
};

class BroadphaseRay : public btBroadphaseRayCallback {
 public:
  BroadphaseRay(const btVector3& from, const btVector3& to,
                const std::function<bool(const btCollisionObject&)>& accept, RayTestHit& best)
      : ray_(from, to, best), accept_(accept) {
    btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    // `dir` is of unit length, so this is the ray's length, the limit of the broadphase walk.
    m_lambda_max = dir.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (accept_(object)) ray_.Test(object);
    // Candidates do not come nearest first, so the walk goes on after a hit.
    return true;
  }

 private:
  ObjectRay ray_;
  const std::function<bool(const btCollisionObject&)>& accept_;
};

}  // namespace

bool RayTest(btCollisionWorld& world, const btVector3& from, const btVector3& to,
             const std::function<bool(const btCollisionObject&)>& accept, RayTestHit& hit) {
  hit = RayTestHit{};
  // A ray without length has no direction to normalize; `hit` is already reset by then.
  if ((to - from).length2() <= 0) return false;
  BroadphaseRay ray(from, to, accept, hit);
  world.getBroadphase()->rayTest(from, to, ray);
  return hit.object != nullptr;
}

}  // namespace engine
