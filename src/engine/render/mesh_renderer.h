#pragma once
// Draws a mesh with a material at its object's transform.
#include <memory>

#include "engine/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
  bool enabled = true;

  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsInstance_ = false;
  }
  // This object's own copy of its material, made on first use, so that changing its
  // colour or texture leaves every other object that shared it alone.
  Material& material() {
    if (!ownsInstance_) {
      material_ = std::make_shared<Material>(material_ ? *material_ : Material{});
      ownsInstance_ = true;
    }
    return *material_;
  }

 private:
  std::shared_ptr<Material> material_;
  bool ownsInstance_ = false;
};

}  // namespace engine
