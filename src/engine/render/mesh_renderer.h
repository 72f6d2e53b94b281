#pragma once
// Draws a mesh with a material at its object's transform. On a static object it is drawn
// from data made once (see GameObject::SetStatic).
#include <memory>

#include "engine/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_layer.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::kRenderer;
  MeshRenderer() : Component(kKind) {}

  std::shared_ptr<Mesh> mesh;
  bool enabled = true;
  // Drawn by the cameras whose Camera::layers hold it. Only moving renderers are
  // layered: scenery on static objects is the world's.
  RenderLayer layer = kWorldLayer;

  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This object's own copy of its material, made on first use, so that changing its
  // colour or texture leaves every other object that shared it alone.
  Material& material();

 private:
  void LookChanged();

  std::shared_ptr<Material> material_;
  bool ownsInstance_ = false;
};

}  // namespace engine
