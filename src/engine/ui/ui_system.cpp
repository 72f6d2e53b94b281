/*
 * Flattens the shown canvases into a back-to-front list of widgets with pixel rectangles, then
 * answers hit tests by walking that list backwards. The tests read the stored list and rectangles
 * and lay nothing out, so Layout has to run first and again after a change of placement. A press
 * is remembered in pressed_, which lets its release arrive in a later HandlePointer call.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/input.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/widget.h"

namespace engine {

// Climbs to the canvas first, then applies each widget's anchors on the way back down. A parent
// without a Widget ends the climb and counts as the full reference rectangle.
Rect CanvasRect(const Widget& widget) {
  const GameObject& object = widget.gameObject();
  if (object.GetComponent<Canvas>()) return {0, 0, Canvas::kReferenceWidth, Canvas::kReferenceHeight};
  const GameObject* parent = object.parent();
  const Widget* parentWidget = parent ? parent->GetComponent<Widget>() : nullptr;
  const Rect parentRect =
      parentWidget ? CanvasRect(*parentWidget) : Rect{0, 0, Canvas::kReferenceWidth, Canvas::kReferenceHeight};
  return widget.Layout(parentRect);
}

void UiSystem::Layout(Scene& scene, float windowWidth, float windowHeight) {
  drawOrder_.clear();
  scale_ = Canvas::ScaleFor(windowWidth, windowHeight);
  auto canvases = scene.ActiveOfKind<Canvas>();
  // Canvases with equal sortOrder keep the order the scene gave them, so their stacking does not
  // change between layouts.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  Rect window{0, 0, windowWidth, windowHeight};
  for (Canvas* canvas : canvases) {
    GameObject& root = canvas->gameObject();
    if (auto* w = root.GetComponent<Widget>()) {
      w->screenRect = window;
      drawOrder_.push_back(w);
    }
    for (GameObject* child : root.children())
      if (auto* w = child->GetComponent<Widget>(); w && child->activeInHierarchy())
        LayoutSubtree(*w, window);
  }
}

void UiSystem::LayoutSubtree(Widget& widget, const Rect& parentRect) {
  // Layout in canvas units, stored in pixels: scale offsets and sizes, not anchors.
  Rect parentUnits{parentRect.x / scale_, parentRect.y / scale_, parentRect.width / scale_,
                   parentRect.height / scale_};
  // At scale 1.5 a parent 1920 pixels wide is 1280 units here, and a fixed width of 100 units is
  // stored as 150 pixels.
  Rect r = widget.Layout(parentUnits);
  widget.screenRect = {r.x * scale_, r.y * scale_, r.width * scale_, r.height * scale_};
  // Listed before its children, so they draw over it and are hit first.
  drawOrder_.push_back(&widget);
  for (GameObject* child : widget.gameObject().children())
    if (auto* w = child->GetComponent<Widget>(); w && child->activeInHierarchy())
      LayoutSubtree(*w, widget.screenRect);
}

Widget* UiSystem::TopmostAt(Vec2 p) const {
  for (auto it = drawOrder_.rbegin(); it != drawOrder_.rend(); ++it) {
    Widget* w = *it;
    // Checked again because a widget may have been hidden since the last layout.
    if (!w->gameObject().activeInHierarchy() || !w->screenRect.Contains(p)) continue;
    auto* image = w->gameObject().GetComponent<Image>();
    if (image && image->raycastTarget) return w;
  }
  return nullptr;
}

Button* UiSystem::ButtonAt(Vec2 p) const {
  Widget* top = TopmostAt(p);
  for (GameObject* o = top ? &top->gameObject() : nullptr; o; o = o->parent()) {
    // The nearest button up the tree decides: a disabled one ends the search instead of passing
    // the tap to a button further up.
    if (auto* button = o->GetComponent<Button>()) return button->interactable ? button : nullptr;
  }
  return nullptr;
}

void UiSystem::HandlePointer(const std::vector<PointerEvent>& events) {
  for (const PointerEvent& e : events) {
    if (e.down) {
      if (auto* old = pressed_.get()) old->pressed_ = false;
      Button* b = ButtonAt(e.position);
      pressed_ = b;
      if (b) b->pressed_ = true;
      continue;
    }
    Button* b = pressed_.get();
    // Cleared before Click, so the button's listeners run with no press held.
    pressed_ = nullptr;
    if (!b) continue;
    b->pressed_ = false;
    if (ButtonAt(e.position) == b && b->gameObject().activeInHierarchy()) b->Click();
  }
}

}  // namespace engine
