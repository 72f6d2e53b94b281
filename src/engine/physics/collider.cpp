#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/game_object.h"

namespace engine {

void Collider::WorldBounds(Vec3& min, Vec3& max) const {
  Mat4 world = gameObject().WorldMatrix();
  Vec3 h = size * 0.5f;
  min = {1e30f, 1e30f, 1e30f};
  max = {-1e30f, -1e30f, -1e30f};
  for (int i = 0; i < 8; ++i) {
    Vec3 corner{center.x + ((i & 1) ? h.x : -h.x), center.y + ((i & 2) ? h.y : -h.y),
                center.z + ((i & 4) ? h.z : -h.z)};
    Vec3 p = world.TransformPoint(corner);
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
  }
}

}  // namespace engine
