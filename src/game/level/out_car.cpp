/*
 * Sets the body mesh's visibility just before drawing: stored views 0 and 2 show it, 1 hides it.
 */
#include "game/level/out_car.h"

#include "engine/engine.h"
#include "engine/render/mesh_renderer.h"
#include "game/save/save_keys.h"

namespace game {

void OutCar::OnBeforeDraw() {
  if (auto* mesh = gameObject().GetComponent<engine::MeshRenderer>())
    mesh->enabled = engine().prefs().GetInt(keys::kInCarView) != 1;
}

}  // namespace game
