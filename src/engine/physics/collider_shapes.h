#pragma once
// Bullet shapes for the collider components, with their object's scale baked in.
#include <btBulletCollisionCommon.h>

#include <memory>

#include "engine/math.h"

namespace engine {

class Collider;

// `triangles` receives the triangle store a mesh shape reads from (kept with the shape).
std::unique_ptr<btCollisionShape> MakeShape(const Collider& collider, Vec3 scale,
                                            std::unique_ptr<btTriangleMesh>& triangles);
// Where the shape sits in the world for an object at this pose (its centre applied).
btTransform ColliderPose(const Collider& collider, Vec3 objectPosition, Quat objectRotation);

}  // namespace engine
