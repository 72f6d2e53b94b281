/*
 * Each frame first continues or ends the drag in progress, and only then looks for a new one, so a
 * second finger can't take over a held drag. The pointer's identity and last position are kept
 * between frames, and both axes are written every frame.
 */
#include "kits/touch_pad.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/widget.h"

namespace kits {

void TouchPad::SetAxes(float x, float y) {
  auto& input = engine().input();
  input.SetAxis(horizontalAxisName, x);
  input.SetAxis(verticalAxisName, y);
}

void TouchPad::OnFrame() {
  auto& input = engine().input();
  const auto* area = gameObject().GetComponent<engine::Widget>();

  // Where the dragging pointer is now, and whether it is still down.
  bool down = false;
  engine::Vec2 at;
  const engine::Touch* began = nullptr;
  for (const auto& t : input.touches()) {
    if (dragging_ && t.id == touchId_) {
      // A touch that is no longer in the list leaves `down` false, which ends the drag too.
      down = t.phase != engine::TouchPhase::Ended;
      at = t.position;
    }
    if (!began && t.phase == engine::TouchPhase::Began) began = &t;
  }
  if (dragging_ && touchId_ < 0) {
    down = input.GetMouseButton(mouseButton_);
    at = input.mousePosition();
  }

  if (dragging_ && down) {
    const engine::Vec2 delta = at - last_;
    last_ = at;
    // At a sensitivity of 0.05, 10 pixels to the right give 0.5. Screen y grows downwards, hence
    // the minus.
    SetAxes(delta.x * Xsensitivity, -delta.y * Ysensitivity);
    return;
  }
  dragging_ = false;
  SetAxes(0, 0);

  // A new drag starts inside the area, away from the buttons.
  auto startsHere = [&](engine::Vec2 p) {
    return area && area->screenRect.Contains(p) && engine().ui().TopmostAt(p) == nullptr;
  };
  if (began && startsHere(began->position)) {
    dragging_ = true;
    touchId_ = began->id;
    // Movement is measured from here, so the first frame of a drag reads 0.
    last_ = began->position;
  } else if (input.touches().empty() && startsHere(input.mousePosition())) {
    for (int button : {0, 2}) {
      if (!input.GetMouseButtonDown(button)) continue;
      dragging_ = true;
      touchId_ = -1;
      mouseButton_ = button;
      last_ = input.mousePosition();
      break;
    }
  }
}

void TouchPad::OnDisabled() {
  dragging_ = false;
  // OnFrame can't clear the axes while disabled, so the last movement would otherwise stay on
  // them.
  SetAxes(0, 0);
}

}  // namespace kits
