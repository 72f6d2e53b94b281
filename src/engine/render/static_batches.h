#pragma once
// The scene's static renderers, grouped once into batches: renderers that share a mesh
// and a look (texture, lit or unlit, see-through colour or not) and stand in the same
// cell of a ground grid. Each batch is a run of instances (model matrix and colour) in
// one array that the platform uploads once per `version`; a batch is culled as a whole,
// by the box round its instances' meshes.
// Rebuilt only when the scene's static version moves on.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshRenderer;
class Scene;
struct Texture;

struct StaticInstance {
  Mat4 model;
  Color color;
};
static_assert(sizeof(StaticInstance) == 20 * sizeof(float));

struct StaticBatch {
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Texture> texture;
  bool unlit = false;
  bool seeThrough = false;  // the colour's alpha is below 1
  bool sky = false;         // drawn round the eye behind everything (Material::sky)
  uint32_t first = 0, count = 0;  // in `instances`
  Vec3 min, max;                  // world box around the instances
};

// A solid box of a static mesh in the world (Mesh::solids), with a sphere round it.
struct StaticSolid {
  SolidBox box;
  Vec3 center;
  float radius = 0;
};

class StaticBatches {
 public:
  static constexpr float kCellSize = 64;  // metres

  // Brings the batches up to date with the scene; false when nothing had changed.
  bool Update(const Scene& scene);
  void Clear();

  const std::vector<StaticBatch>& batches() const { return batches_; }
  const std::vector<StaticInstance>& instances() const { return instances_; }
  // The solids of the batches' meshes.
  const std::vector<StaticSolid>& solids() const { return solids_; }
  // The renderer of each instance.
  const std::vector<const MeshRenderer*>& renderers() const { return renderers_; }
  // Changes each time the batches are rebuilt.
  uint64_t version() const { return version_; }

 private:
  std::vector<StaticBatch> batches_;
  std::vector<StaticInstance> instances_;
  std::vector<const MeshRenderer*> renderers_;
  std::vector<StaticSolid> solids_;
  uint64_t sceneSerial_ = 0, sceneVersion_ = 0;
  uint64_t version_ = 0;
};

}  // namespace engine
