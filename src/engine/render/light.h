#pragma once
// The scene's sun: a directional light shining along its object's forward.
#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Light : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::kLight;
  Light() : Component(kKind) {}

  Color color{1, 0.97f, 0.9f, 1};
  float intensity = 1;
  bool enabled = true;
};

}  // namespace engine
