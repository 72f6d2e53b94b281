/*
 * Swaps or copies a renderer's material and reports it to the scene when the object is static,
 * because the static batches hold copies of colours and textures.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/game_object.h"
#include "engine/scene.h"

namespace engine {

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  ownsInstance_ = false;
  LookChanged();
}

Material& MeshRenderer::material() {
  if (!ownsInstance_) {
    material_ = std::make_shared<Material>(material_ ? *material_ : Material{});
    ownsInstance_ = true;
  }
  // The caller may change it through the reference.
  LookChanged();
  return *material_;
}

void MeshRenderer::LookChanged() {
  // A component not yet created needs no report: Scene::Sync marks the change when it enters the
  // static list.
  if (created() && gameObject().isStatic()) scene().MarkStaticChanged();
}

}  // namespace engine
