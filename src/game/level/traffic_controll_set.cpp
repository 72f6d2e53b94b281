/*
 * Applies the stored traffic preset once, so a later change to the preset does not reach a level
 * already created.
 */
#include "game/level/traffic_controll_set.h"

#include "engine/engine.h"
#include "game/save/save_keys.h"

namespace game {
namespace {

void Show(const engine::Ref<engine::GameObject>& group, bool shown) {
  if (group) group->SetActive(shown);
}

}  // namespace

void TrafficControllSET::OnCreated() {
  switch (engine().prefs().GetInt(keys::kTraffic)) {
    case 1:
      Show(Road1, false);
      Show(Road2, false);
      break;
    // Road2 is not touched here, nor Road1 in preset 3, so the other group keeps its scene state.
    case 2: Show(Road1, true); break;
    case 3: Show(Road2, true); break;
    case 4:
      Show(Road1, true);
      Show(Road2, true);
      break;
    default: break;
  }
}

}  // namespace game
