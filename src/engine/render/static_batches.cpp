/*
 * Turns the scene's static renderers into runs of instances that can each be drawn together. An
 * update first compares the scene's serial and static version with those of the last build and
 * stops if both match. Otherwise it gathers the visible renderers with their world boxes, sorts
 * them by look and grid cell, and cuts the sorted list into batches wherever either changes.
 * Instances and renderers are filled in step, so one index serves both, and a batch names its run
 * by `first` and `count`.
 */
#include "engine/render/static_batches.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"

namespace engine {
namespace {

struct Entry {
  const MeshRenderer* renderer;
  const Material* material;
  Mat4 model;
  Vec3 center;
  Vec3 min, max;  // the world box round the mesh's box
  int cellX, cellZ;
  bool seeThrough;
};

// Colour is left out because each instance carries its own: a red and a blue copy of one mesh can
// share a batch, but a solid and a see-through one cannot.
auto LookKey(const Entry& e) {
  return std::make_tuple(e.renderer->mesh.get(), e.material->mainTexture.get(), e.material->unlit, e.seeThrough,
                         e.material->sky);
}

}  // namespace

void StaticBatches::Clear() {
  batches_.clear();
  solids_.clear();
  instances_.clear();
  renderers_.clear();
  // Scene serials start at 1, so 0 matches no scene and the next Update rebuilds.
  sceneSerial_ = sceneVersion_ = 0;
  ++version_;
}

bool StaticBatches::Update(const Scene& scene) {
  if (scene.serial() == sceneSerial_ && scene.staticVersion() == sceneVersion_) return false;
  sceneSerial_ = scene.serial();
  sceneVersion_ = scene.staticVersion();
  ++version_;

  static const Material kDefaultMaterial{};
  std::vector<Entry> entries;
  entries.reserve(scene.staticRendererCount());
  scene.ForEachStaticRenderer([&](Component& c) {
    const auto& r = static_cast<const MeshRenderer&>(c);
    if (!r.enabled || !r.mesh || r.mesh->positions.empty() || r.mesh->indices.size() < 3) return;
    const Material* material = r.sharedMaterial() ? r.sharedMaterial().get() : &kDefaultMaterial;
    if (material->color.a <= 0.0f) return;
    Entry e{&r, material, r.gameObject().WorldMatrix(), {}, {}, {}, 0, 0, material->color.a < 0.995f};
    const MeshBounds& b = r.mesh->bounds();
    e.center = e.model.TransformPoint(b.center);
    e.min = e.max = e.center;
    // All eight corners are needed because the object may be turned: a box 2 wide turned by 45
    // degrees about the vertical spans about 2.83.
    for (int i = 0; i < 8; ++i) {
      const Vec3 corner = e.model.TransformPoint(BoxCorner(b.center - b.extent, b.center + b.extent, i));
      e.min = Min(e.min, corner);
      e.max = Max(e.max, corner);
    }
    // Rounds down rather than towards zero: x = -10 gives cell -1 and x = 10 gives cell 0, where a
    // plain cast would put both in 0.
    e.cellX = static_cast<int>(std::floor(e.center.x / kCellSize));
    e.cellZ = static_cast<int>(std::floor(e.center.z / kCellSize));
    entries.push_back(e);
  });
  // One look's cells side by side, so that neighbouring cells in view draw as one run.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return std::tuple_cat(LookKey(a), std::make_tuple(a.cellZ, a.cellX)) <
           std::tuple_cat(LookKey(b), std::make_tuple(b.cellZ, b.cellX));
  });

  batches_.clear();
  instances_.clear();
  renderers_.clear();
  solids_.clear();
  instances_.reserve(entries.size());
  renderers_.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    // Sorting has put equal looks and cells next to each other, so comparing with the previous
    // entry is enough.
    const bool joins = i > 0 && LookKey(entries[i - 1]) == LookKey(e) && entries[i - 1].cellX == e.cellX &&
                       entries[i - 1].cellZ == e.cellZ;
    if (!joins) {
      StaticBatch batch;
      batch.mesh = e.renderer->mesh;
      batch.texture = e.material->mainTexture;
      batch.unlit = e.material->unlit;
      batch.seeThrough = e.seeThrough;
      batch.sky = e.material->sky;
      batch.first = static_cast<uint32_t>(instances_.size());
      batch.min = e.min;
      batch.max = e.max;
      batches_.push_back(batch);
    }
    StaticBatch& batch = batches_.back();
    batch.min = Min(batch.min, e.min);
    batch.max = Max(batch.max, e.max);
    batch.count++;
    instances_.push_back({e.model, e.material->color});
    renderers_.push_back(e.renderer);
    for (const SolidBox& solid : e.renderer->mesh->solids) {
      StaticSolid& placed = solids_.emplace_back();
      for (int k = 0; k < 8; ++k) placed.box.corners[k] = e.model.TransformPoint(solid.corners[k]);
      // Corners 0 and 7 are opposite ends of the box, so their midpoint is its centre even when it
      // is turned.
      placed.center = (placed.box.corners[0] + placed.box.corners[7]) * 0.5f;
      placed.radius = (placed.box.corners[7] - placed.center).Length();
    }
  }
  return true;
}

}  // namespace engine
