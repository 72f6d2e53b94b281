#pragma once
// A perspective camera on its object's transform, looking down the object's forward
// (+Z). Active cameras draw in order of `depth`, each into its viewport.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/render/render_layer.h"

namespace engine {

struct ViewportRect {
  float x = 0, y = 0, width = 1, height = 1;  // fractions of the window, origin bottom-left
};

class Camera : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::kCamera;
  Camera() : Component(kKind) {}

  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000;    // metres; nothing beyond it is drawn
  float depth = 0;         // lower draws first
  bool clearColor = true;  // false: draws over what earlier cameras drew (depth cleared)
  Color background = Color::Rgb(0x87b5e0);
  ViewportRect viewport;
  bool enabled = true;
  // A map's view from high above: every mesh at its coarser level, and no shadows.
  bool plainView = false;
  uint32_t layers = kWorldLayer;  // the RenderLayer bits of the renderers it draws

  void Describe(Fields& f) const override {
    f.Add("fieldOfView", fieldOfView);
    f.Add("farClip", farClip);
    f.Add("enabled", enabled);
    f.Add("plainView", plainView);
  }
};

}  // namespace engine
