/*
 * Copies the tagged object's position but not its rotation, so the map doesn't turn with the car;
 * with no such object it keeps its last pose.
 */
#include "kits/minimap/minimap.h"

#include "engine/game_object.h"
#include "engine/scene.h"

namespace kits {

void Minimap::OnBeforeDraw() {
  const engine::GameObject* player = scene().FindWithTag(kFollowTag);
  if (!player) return;
  const engine::Vec3 p = player->position();
  gameObject().SetPosition({p.x, p.y + height, p.z});
  gameObject().SetRotation(engine::Quat::Euler({90, 0, 0}));
}

}  // namespace kits
