#pragma once
// The scene's sun: a directional light shining along its object's forward, and the
// world that glossy things mirror under it.
#include <memory>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/render/texture.h"

namespace engine {

class Light : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::kLight;
  Light() : Component(kKind) {}

  Color color{1, 0.97f, 0.9f, 1};
  float intensity = 1;
  bool enabled = true;
  // What glossy surfaces (Material::reflectivity) mirror in this light: the world round
  // the scene as a panorama, u round the compass (atan2 of z and x), v from straight up
  // (0) to straight down (1). Small and soft: it is read once a corner. Null: no mirror.
  std::shared_ptr<Texture> environment;
};

}  // namespace engine
