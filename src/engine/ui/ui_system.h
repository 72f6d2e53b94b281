#pragma once
// Lays out every shown canvas for the window, lists its elements in drawing order and
// delivers taps: a tap reaches the topmost shown element that catches taps under the
// finger, and clicks the button it belongs to when that button is interactable.
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"
#include "engine/ui/widget.h"

namespace engine {

class Button;
class Scene;
struct PointerEvent;

// Where the widget lies on a 1280 x 720 canvas (y down), shown or not: its anchors laid
// out from the canvas it belongs to, whatever the window's size.
Rect CanvasRect(const Widget& widget);

class UiSystem {
 public:
  // Computes every shown widget's screenRect for a window of this size (pixels).
  void Layout(Scene& scene, float windowWidth, float windowHeight);
  // Shown widgets, back to front, as laid out by the last Layout.
  const std::vector<Widget*>& drawOrder() const { return drawOrder_; }
  float scale() const { return scale_; }

  // The button a tap at this window position would click, or null when the position
  // is over nothing, over a non-button element, or over a button that is not interactable.
  Button* ButtonAt(Vec2 windowPosition) const;
  // The topmost element that catches taps at this position.
  Widget* TopmostAt(Vec2 windowPosition) const;

  // Presses on pointer-down, clicks on pointer-up over the same button.
  void HandlePointer(const std::vector<PointerEvent>& events);

 private:
  void LayoutSubtree(Widget& widget, const Rect& parentRect);
  std::vector<Widget*> drawOrder_;
  float scale_ = 1;
  Ref<Button> pressed_;
};

}  // namespace engine
