#include "engine/render/ground_shadows.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/render/frustum.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace engine {
namespace {

constexpr float kLowestSun = 0.15f;   // a sun lower than this (its rays' downward part) casts none: too long
constexpr float kRayStart = 0.05f;    // metres above the lowest point, in case the tyres sink into the road
constexpr float kRayLength = 60;      // further down than this, no ground to cast onto
constexpr float kLift = 0.03f;        // metres the shadow floats over the ground, clear of its depth

const GameObject* RootOf(const GameObject& object) {
  const GameObject* root = &object;
  while (root->parent()) root = root->parent();
  return root;
}

// The lowest point of the item's box in the world.
float LowestPoint(const DrawItem& item) {
  const MeshBounds& b = item.mesh->bounds();
  const float* m = item.model.m;
  const float centre = m[1] * b.center.x + m[5] * b.center.y + m[9] * b.center.z + m[13];
  return centre - (std::fabs(m[1]) * b.extent.x + std::fabs(m[5]) * b.extent.y + std::fabs(m[9]) * b.extent.z);
}

// Presses points along `l` (the way the light travels, pointing down) onto the plane
// y = groundY.
Mat4 FlattenOnto(Vec3 l, float groundY) {
  Mat4 f;
  const float sx = -l.x / l.y, sz = -l.z / l.y;
  f.m[4] = sx;
  f.m[5] = 0;
  f.m[6] = sz;
  f.m[12] = -sx * groundY;
  f.m[13] = groundY;
  f.m[14] = -sz * groundY;
  return f;
}

}  // namespace

void PlaceGroundShadows(const std::vector<DrawItem>& moving, const SunLight& sun, const CameraView& view,
                        float distance, PhysicsWorld* physics, VisibleSet& out) {
  out.Clear();
  const Vec3 l = sun.direction;
  if (!sun.on || l.y > -kLowestSun || distance <= 0) return;
  struct Caster {
    const GameObject* root;
    std::size_t item;
  };
  std::vector<Caster> casters;
  for (std::size_t i = 0; i < moving.size(); ++i) {
    const DrawItem& item = moving[i];
    const Material* m = item.renderer->sharedMaterial().get();
    if (m && (m->unlit || m->sky || m->color.a < 0.995f)) continue;
    if ((item.center - view.eye).Length() - item.radius > distance) continue;
    casters.push_back({RootOf(item.renderer->gameObject()), i});
  }
  // One ground per hierarchy: under its lowest point. Hierarchies go in creation order, not
  // by address, so that overlapping shadows come out the same on every start.
  std::sort(casters.begin(), casters.end(), [](const Caster& a, const Caster& b) {
    return std::make_pair(a.root->orderKey(), a.item) < std::make_pair(b.root->orderKey(), b.item);
  });
  const Frustum frustum = Frustum::FromViewProjection(view.viewProjection);
  for (std::size_t start = 0; start < casters.size();) {
    std::size_t end = start;
    float lowest = LowestPoint(moving[casters[start].item]);
    while (end < casters.size() && casters[end].root == casters[start].root)
      lowest = std::min(lowest, LowestPoint(moving[casters[end++].item]));
    float ground = lowest;
    if (physics) {
      const Vec3 at = casters[start].root->position();
      RaycastHit hit;
      if (!physics->Raycast({at.x, lowest + kRayStart, at.z}, {0, -1, 0}, kRayLength, hit)) {
        start = end;
        continue;
      }
      ground = hit.point.y;
    }
    const Mat4 flatten = FlattenOnto(l, ground + kLift);
    for (std::size_t k = start; k < end; ++k) {
      const DrawItem& item = moving[casters[k].item];
      // Shadows take the mesh's outline or its plainest stand-in; an empty one casts none.
      const Mesh& m = *item.mesh;
      const std::shared_ptr<Mesh>& shape = m.outline ? m.outline
                                           : m.coarser   ? m.coarser
                                           : m.middle    ? m.middle
                                                         : item.mesh;
      if (shape->indices.empty()) continue;
      DrawItem shadow = item;
      shadow.mesh = shape;
      shadow.model = flatten * item.model;
      shadow.center = flatten.TransformPoint(item.center);
      shadow.radius = item.radius / -l.y;
      if (!frustum.SphereVisible(shadow.center, shadow.radius)) continue;
      out.items.push_back(std::move(shadow));
    }
    start = end;
  }
}

}  // namespace engine
