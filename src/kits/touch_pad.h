#pragma once
// A touch area that turns a drag into two input axes, like the touch-input package of a
// phone game: while a finger (or the primary or middle mouse button) that went down
// inside the area and not on a button or panel moves, the axes carry this frame's movement times the
// sensitivity, clamped to -1..1 (up and right are positive); otherwise they read 0.
#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace kits {

class TouchPad : public engine::Component {
 public:
  std::string horizontalAxisName = "MouX";
  std::string verticalAxisName = "MouY";
  float Xsensitivity = 0.05f;  // axis units per pixel of the drawn picture
  float Ysensitivity = 0.05f;

  bool dragging() const { return dragging_; }

 protected:
  void OnFrame() override;
  void OnDisabled() override;

 private:
  void SetAxes(float x, float y);
  bool dragging_ = false;
  int touchId_ = -1;  // -1: the mouse
  int mouseButton_ = 0;
  engine::Vec2 last_;
};

}  // namespace kits
