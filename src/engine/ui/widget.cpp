/*
 * Resolves the anchors to a span of the parent, then puts the pivot at the same fraction of that
 * span, shifted by position.
 */
#include "engine/ui/widget.h"

namespace engine {

Rect Widget::Layout(const Rect& parent) const {
  float minX = parent.x + anchorMin.x * parent.width;
  float maxX = parent.x + anchorMax.x * parent.width;
  float minY = parent.y + anchorMin.y * parent.height;
  float maxY = parent.y + anchorMax.y * parent.height;
  // Anchors 0 and 1 with size -20 in a parent 200 wide give 180.
  float w = (maxX - minX) + size.x;
  float h = (maxY - minY) + size.y;
  float pivotX = minX + (maxX - minX) * pivot.x + position.x;
  float pivotY = minY + (maxY - minY) * pivot.y + position.y;
  return {pivotX - pivot.x * w, pivotY - pivot.y * h, w, h};
}

}  // namespace engine
