/*
 * Turns a matrix into six inward planes and rejects what lies wholly behind one; things just
 * outside a corner may still pass.
 */
#include "engine/render/frustum.h"

#include <array>

namespace engine {

Frustum Frustum::FromViewProjection(const Mat4& vp) {
  auto row = [&](int r) { return std::array<float, 4>{vp.m[r], vp.m[4 + r], vp.m[8 + r], vp.m[12 + r]}; };
  const auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  std::array<float, 4> planes[6];
  for (int i = 0; i < 4; ++i) {
    // Clip space keeps -w <= x <= w, so w + x >= 0 bounds the left and w - x >= 0 the right.
    planes[0][i] = r3[i] + r0[i];
    planes[1][i] = r3[i] - r0[i];
    planes[2][i] = r3[i] + r1[i];
    planes[3][i] = r3[i] - r1[i];
    planes[4][i] = r3[i] + r2[i];
    planes[5][i] = r3[i] - r2[i];
  }
  Frustum f;
  for (int p = 0; p < 6; ++p) {
    Vec3 n{planes[p][0], planes[p][1], planes[p][2]};
    float len = n.Length();
    if (len <= 0) len = 1;
    f.normal[p] = n * (1.0f / len);
    // Scaled like the normal, so plane distances compare with a radius.
    f.d[p] = planes[p][3] / len;
  }
  return f;
}

bool Frustum::SphereVisible(Vec3 c, float r) const {
  for (int p = 0; p < 6; ++p)
    if (Dot(normal[p], c) + d[p] < -r) return false;
  return true;
}

bool Frustum::BoxVisible(Vec3 lo, Vec3 hi) const {
  for (int p = 0; p < 6; ++p) {
    const Vec3 n = normal[p];
    // The corner furthest along the normal: for n = (1, 0, -1) it is (hi.x, hi.y, lo.z).
    const Vec3 far{n.x >= 0 ? hi.x : lo.x, n.y >= 0 ? hi.y : lo.y, n.z >= 0 ? hi.z : lo.z};
    if (Dot(n, far) + d[p] < 0) return false;
  }
  return true;
}

}  // namespace engine
