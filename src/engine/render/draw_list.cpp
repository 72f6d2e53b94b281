/*
 * Looks a renderer up in what culling left in each view: moving items directly, static ones
 * through their batch. Shadow lists are not searched.
 */
#include "engine/render/draw_list.h"

#include <algorithm>

namespace engine {

bool DrawList::Shows(const MeshRenderer& renderer, const Camera* camera) const {
  for (const CameraView& view : cameras) {
    if (camera && view.camera != camera) continue;
    for (const DrawItem& item : view.visible.items)
      if (item.renderer == &renderer) return true;
    if (!statics) continue;
    for (const auto* list : {&view.visible.staticBatches, &view.visible.coarseStaticBatches})
      for (uint32_t index : *list) {
        const StaticBatch& b = statics->batches()[index];
        // A batch with first 10 and count 3 holds renderers 10 to 12.
        const auto first = statics->renderers().begin() + b.first;
        if (std::find(first, first + b.count, &renderer) != first + b.count) return true;
      }
  }
  return false;
}

}  // namespace engine
