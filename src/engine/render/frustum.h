#pragma once
// The six planes of a view-projection matrix (normals inwards) and tests of spheres and
// boxes against them. Something is culled only when wholly outside one plane.
#include "engine/math.h"

namespace engine {

struct Frustum {
  Vec3 normal[6];
  float d[6] = {};

  static Frustum FromViewProjection(const Mat4& viewProjection);
  bool SphereVisible(Vec3 center, float radius) const;
  bool BoxVisible(Vec3 min, Vec3 max) const;
};

}  // namespace engine
