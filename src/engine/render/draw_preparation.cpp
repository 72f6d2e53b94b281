#include "engine/render/draw_preparation.h"


#include "engine/platform.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"
#include "engine/ui/image.h"

namespace engine {
namespace {

// A frame's piece, in units of what a software renderer puts up in about 10 ms: a
// texture costs its mipmaps' pass and its texels, a mesh its vertices.
constexpr float kPieceCost = 1.0f;
float CostOf(const Texture& texture) {
  return 0.4f + static_cast<float>(texture.width) * static_cast<float>(texture.height) / 2.0e6f;
}
float CostOf(const Mesh& mesh) { return static_cast<float>(mesh.positions.size()) / 4.0e5f; }

}  // namespace

DrawPreparation DrawPreparation::Of(const Scene& scene) {
  DrawPreparation preparation;
  std::vector<std::shared_ptr<Mesh>> meshes;
  for (const MeshRenderer* renderer : scene.FindComponents<MeshRenderer>()) {
    if (renderer->mesh) meshes.push_back(renderer->mesh);
    if (const auto& material = renderer->sharedMaterial()) preparation.Add(material->mainTexture);
  }
  for (const Image* image : scene.FindComponents<Image>())
    if (image->sprite) preparation.Add(image->sprite->texture);
  for (const Light* light : scene.FindComponents<Light>()) preparation.Add(light->environment);
  preparation.textures_ = preparation.items_.size();
  for (const auto& mesh : meshes) preparation.Add(mesh);
  return preparation;
}

void DrawPreparation::Add(const std::shared_ptr<Texture>& texture) {
  if (texture && seen_.insert(texture.get()).second) items_.push_back({texture, nullptr});
}

void DrawPreparation::Add(const std::shared_ptr<Mesh>& mesh) {
  if (!mesh || !seen_.insert(mesh.get()).second) return;
  if (!mesh->positions.empty()) items_.push_back({nullptr, mesh});
  for (const auto* standIn : {&mesh->middle, &mesh->coarser, &mesh->outline}) Add(*standIn);
}

bool DrawPreparation::Step(Platform& platform) {
  float spent = 0;
  while (next_ < items_.size()) {
    const Item& item = items_[next_];
    const float cost = item.texture ? CostOf(*item.texture) : CostOf(*item.mesh);
    if (spent > 0 && spent + cost > kPieceCost) break;
    if (item.texture)
      platform.PrepareTexture(item.texture);
    else
      platform.PrepareMesh(item.mesh);
    spent += cost;
    ++next_;
  }
  return done();
}

}  // namespace engine
