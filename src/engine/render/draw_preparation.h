#pragma once
// What a scene about to be shown draws with, gathered once its stages are done, so that a
// platform that draws can put it on the GPU a piece a frame behind the loading bar rather
// than all in the new scene's first frame: every texture (materials', UI sprites', the
// light's panorama), every mesh with its stand-ins, then every look (a material on a mesh
// with or without flat-coloured faces: the platform builds its shader), each once, of
// what is shown (what a hidden page or car draws with goes up when first shown).
#include <cstddef>
#include <memory>
#include <set>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine {

class Platform;
class Scene;

class DrawPreparation {
 public:
  // Walks every object of the scene: once a load, not every frame.
  static DrawPreparation Of(const Scene& scene);

  // Hands the platform the next piece: textures first, then meshes, then looks, about a
  // frame's worth (at least one of them). True once everything has been handed over.
  bool Step(Platform& platform);
  bool done() const { return next_ >= items_.size(); }
  // 0 before the first piece, 1 once all of it went.
  float progress() const { return items_.empty() ? 1.0f : static_cast<float>(next_) / items_.size(); }

  std::size_t textureCount() const { return textures_; }
  std::size_t meshCount() const { return items_.size() - textures_ - looks_; }
  std::size_t lookCount() const { return looks_; }

 private:
  struct Item {
    std::shared_ptr<Texture> texture;
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;  // with the mesh: a look
  };
  void Add(const std::shared_ptr<Mesh>& mesh);
  void Add(const std::shared_ptr<Texture>& texture);
  void AddLook(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material);

  std::vector<Item> items_;  // the textures, then the meshes, then the looks
  std::unordered_set<const void*> seen_;
  std::set<std::tuple<const Material*, bool, bool>> looksSeen_;  // material, faces per pixel, per corner
  std::shared_ptr<Texture> environment_;
  std::size_t textures_ = 0, looks_ = 0;
  std::size_t next_ = 0;
};

}  // namespace engine
