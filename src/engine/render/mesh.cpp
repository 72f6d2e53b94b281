/*
 * Measures a mesh on demand and sorts its triangles by kind; both hang on `version`, which the
 * sorting raises so that the next call for bounds measures again.
 */
#include "engine/render/mesh.h"

#include <algorithm>

namespace engine {

const MeshBounds& Mesh::bounds() const {
  // Version 0 never counts as measured, since `boundsVersion_` also starts at 0 and would match
  // before any work was done.
  if (boundsVersion_ == version && version != 0) return bounds_;
  bounds_ = {};
  if (!positions.empty()) {
    Vec3 lo = positions[0], hi = positions[0];
    for (const Vec3& p : positions) {
      lo = Min(lo, p);
      hi = Max(hi, p);
    }
    bounds_.center = (lo + hi) * 0.5f;
    bounds_.extent = (hi - lo) * 0.5f;
    for (const Vec3& p : positions) bounds_.radius = std::max(bounds_.radius, (p - bounds_.center).Length());
  }
  boundsVersion_ = version;
  return bounds_;
}

void PutOneTexelTrianglesLast(Mesh& mesh) {
  const std::size_t triangles = mesh.indices.size() / 3;
  // A vertex without a coordinate reads as (0, 0), so in a mesh with no `uvs` every triangle
  // counts as one-texel.
  auto uv = [&](uint32_t index) { return index < mesh.uvs.size() ? mesh.uvs[index] : Vec2{}; };
  std::vector<uint32_t> perPixel, oneTexel;
  perPixel.reserve(mesh.indices.size());
  oneTexel.reserve(mesh.indices.size());
  for (std::size_t t = 0; t < triangles; ++t) {
    const uint32_t* corner = &mesh.indices[t * 3];
    const Vec2 a = uv(corner[0]), b = uv(corner[1]), c = uv(corner[2]);
    const bool one = a.x == b.x && a.y == b.y && a.x == c.x && a.y == c.y;
    std::vector<uint32_t>& into = one ? oneTexel : perPixel;
    into.insert(into.end(), corner, corner + 3);
  }
  // Counts indices, not triangles: with three textured triangles and one flat one it is 9.
  mesh.oneTexelFrom = static_cast<uint32_t>(perPixel.size());
  perPixel.insert(perPixel.end(), oneTexel.begin(), oneTexel.end());
  mesh.indices = std::move(perPixel);
  ++mesh.version;
}

}  // namespace engine
