/*
 * Gathers what a scene draws with into one ordered queue, then hands that queue to the platform a
 * budgeted piece per call. The gathering passes must run in their present order, since the texture
 * and mesh counts come from positions in the queue. A single index then walks it, so successive
 * Step calls resume where the last one stopped.
 */
#include "engine/render/draw_preparation.h"

#include <algorithm>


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
  // A 1024 x 1024 texture costs about 0.92, so two never share a piece; a 2048 x 2048 one costs
  // about 2.5 and goes over budget alone.
  return 0.4f + static_cast<float>(texture.width) * static_cast<float>(texture.height) / 2.0e6f;
}
float CostOf(const Mesh& mesh) { return static_cast<float>(mesh.positions.size()) / 4.0e5f; }
// A look the platform has not built before costs it a shader's code; one it has, nothing.
constexpr float kLookCost = 0.25f;

}  // namespace

DrawPreparation DrawPreparation::Of(const Scene& scene) {
  DrawPreparation preparation;
  const std::vector<MeshRenderer*> renderers = scene.FindComponents<MeshRenderer>();
  for (const MeshRenderer* renderer : renderers)
    if (const auto& material = renderer->sharedMaterial()) preparation.Add(material->mainTexture);
  for (const Image* image : scene.FindComponents<Image>())
    if (image->sprite) preparation.Add(image->sprite->texture);
  for (const Light* light : scene.FindComponents<Light>()) {
    preparation.Add(light->environment);
    if (!preparation.environment_) preparation.environment_ = light->environment;
  }
  // Taken while the queue holds textures only; meshCount() subtracts it from the total.
  preparation.textures_ = preparation.items_.size();
  for (const MeshRenderer* renderer : renderers) preparation.Add(renderer->mesh);
  for (const MeshRenderer* renderer : renderers)
    if (renderer->sharedMaterial()) preparation.AddLook(renderer->mesh, renderer->sharedMaterial());
  return preparation;
}

void DrawPreparation::Add(const std::shared_ptr<Texture>& texture) {
  if (texture && seen_.insert(texture.get()).second) items_.push_back({texture, nullptr, nullptr});
}

void DrawPreparation::Add(const std::shared_ptr<Mesh>& mesh) {
  if (!mesh || !seen_.insert(mesh.get()).second) return;
  if (!mesh->positions.empty()) items_.push_back({nullptr, mesh, nullptr});
  for (const auto* standIn : {&mesh->middle, &mesh->coarser, &mesh->outline}) Add(*standIn);
}

void DrawPreparation::AddLook(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material) {
  if (!mesh) return;
  if (!mesh->positions.empty()) {
    // With 300 indices and a main texture, oneTexelFrom 120 sets both flags, 0 only perCorner, 300
    // only perPixel.
    const bool perCorner = material->mainTexture && mesh->oneTexelFrom < mesh->indices.size();
    const bool perPixel = !material->mainTexture || mesh->oneTexelFrom > 0;
    if (looksSeen_.insert({material.get(), perPixel, perCorner}).second) {
      items_.push_back({nullptr, mesh, material});
      ++looks_;
    }
  }
  for (const auto* standIn : {&mesh->middle, &mesh->coarser, &mesh->outline}) AddLook(*standIn, material);
}

bool DrawPreparation::Step(Platform& platform) {
  float spent = 0;
  while (next_ < items_.size()) {
    const Item& item = items_[next_];
    // A look's cost is known once it is built (or found built before).
    const float cost = item.texture ? CostOf(*item.texture) : item.material ? 0 : CostOf(*item.mesh);
    // The first item passes whatever its cost, so each call advances. A look is weighed as if
    // unbuilt, but charged only if PrepareLook returns true: four new ones fill a piece.
    if (spent > 0 && spent + std::max(cost, item.material ? kLookCost : 0.0f) > kPieceCost) break;
    if (item.texture)
      platform.PrepareTexture(item.texture);
    else if (item.material)
      spent += platform.PrepareLook(item.mesh, *item.material, environment_) ? kLookCost : 0;
    else
      platform.PrepareMesh(item.mesh);
    spent += cost;
    ++next_;
  }
  return done();
}

}  // namespace engine
