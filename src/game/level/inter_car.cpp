/*
 * Sets the cabin mesh's visibility just before drawing; a stored view of 2 shows it along with the
 * outside body.
 */
#include "game/level/inter_car.h"

#include "engine/engine.h"
#include "engine/render/mesh_renderer.h"
#include "game/save/save_keys.h"

namespace game {

void InterCar::OnBeforeDraw() {
  if (auto* mesh = gameObject().GetComponent<engine::MeshRenderer>())
    mesh->enabled = engine().prefs().GetInt(keys::kInCarView) != 0;
}

}  // namespace game
