#include "engine/render/draw_list.h"

#include <algorithm>

namespace engine {

bool DrawList::Shows(const MeshRenderer& renderer) const {
  for (const CameraView& view : cameras) {
    for (const DrawItem& item : view.visible.items)
      if (item.renderer == &renderer) return true;
    if (!statics) continue;
    for (uint32_t index : view.visible.staticBatches) {
      const StaticBatch& b = statics->batches()[index];
      const auto first = statics->renderers().begin() + b.first;
      if (std::find(first, first + b.count, &renderer) != first + b.count) return true;
    }
  }
  return false;
}

}  // namespace engine
