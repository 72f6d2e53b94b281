/*
 * Copies the tagged player's place and heading to the marker; without a player the marker keeps
 * its last pose.
 */
#include "game/map/player_on_map.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/scene.h"

namespace game {

void PlayerOnMap::OnBeforeDraw() {
  obj = scene().FindWithTag("_PLAYER");
  if (!obj) return;
  const engine::Vec3 p = obj->localPosition();
  gameObject().SetLocalPosition({p.x, kMarkerHeight, p.z});
  const engine::Vec3 heading = obj->forward();
  if (heading.x == 0 && heading.z == 0) return;  // straight up or down: no heading on the ground
  // Yaw 0 faces +Z; a heading of (1, 0, 0) gives 90.
  const float yaw = std::atan2(heading.x, heading.z) * 180 / 3.14159265358979323846f;
  gameObject().SetLocalRotation(engine::Quat::Euler({0, yaw, 0}));
}

}  // namespace game
