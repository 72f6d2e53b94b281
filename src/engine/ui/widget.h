#pragma once
// Placement of a UI element on its canvas, in canvas units with the origin at the
// top-left and y growing downwards. Anchors are fractions of the parent's rectangle;
// with both anchors at one point the element has the size `size`, otherwise it
// stretches between them and `size` is added to the stretched size.
#include "engine/component.h"
#include "engine/math.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

class Widget : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position;          // offset of the pivot from its anchor point
  Vec2 size{100, 100};
  // Degrees clockwise on screen about the centre of its rectangle; its children turn
  // with it. Only the drawing turns: taps still meet the unturned rectangle.
  float rotation = 0;

  // Fixed size at an anchor point of the parent (0,0 top-left .. 1,1 bottom-right).
  Widget& Place(Vec2 anchor, Vec2 offset, Vec2 sz) {
    anchorMin = anchorMax = pivot = anchor;
    position = offset;
    size = sz;
    return *this;
  }
  // Fills the parent, inset by `margin` on every side.
  Widget& Stretch(float margin = 0) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    position = {};
    size = {-2 * margin, -2 * margin};
    return *this;
  }

  Rect Layout(const Rect& parent) const;

  // Where the element was last laid out, in window pixels (set by the UI system).
  Rect screenRect;
};

}  // namespace engine
