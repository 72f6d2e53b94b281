#pragma once
// The root of a UI: laid out at a reference size of 1280 x 720 and scaled to the
// window, matching width and height half and half so that phones and tablets keep
// the same layout.
#include "engine/component.h"
#include "engine/ui/widget.h"

namespace engine {

class Canvas : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::kCanvas;
  Canvas() : Component(kKind) {}

  static constexpr float kReferenceWidth = 1280;
  static constexpr float kReferenceHeight = 720;
  int sortOrder = 0;  // higher draws on top and gets taps first

  // Window pixels per canvas unit.
  static float ScaleFor(float windowWidth, float windowHeight);
};

}  // namespace engine
