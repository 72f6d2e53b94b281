/*
 * Copies the player's local X and Z onto the marker before drawing; with no tagged object the
 * marker stays put.
 */
#include "game/map/player_on_map.h"

#include "engine/game_object.h"
#include "engine/scene.h"

namespace game {

void PlayerOnMap::OnBeforeDraw() {
  obj = scene().FindWithTag("_PLAYER");
  if (!obj) return;
  const engine::Vec3 p = obj->localPosition();
  gameObject().SetLocalPosition({p.x, kMarkerHeight, p.z});
}

}  // namespace game
