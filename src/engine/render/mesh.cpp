#include "engine/render/mesh.h"

#include <algorithm>

namespace engine {

const MeshBounds& Mesh::bounds() const {
  if (boundsVersion_ == version && version != 0) return bounds_;
  bounds_ = {};
  if (!positions.empty()) {
    Vec3 lo = positions[0], hi = positions[0];
    for (const Vec3& p : positions) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    bounds_.center = (lo + hi) * 0.5f;
    bounds_.extent = (hi - lo) * 0.5f;
    for (const Vec3& p : positions) bounds_.radius = std::max(bounds_.radius, (p - bounds_.center).Length());
  }
  boundsVersion_ = version;
  return bounds_;
}

}  // namespace engine
