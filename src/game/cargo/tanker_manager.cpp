/*
 * Polls the saved job state each frame, so trailers follow what MenuBar and RedBar store without
 * being called by them.
 */
#include "game/cargo/tanker_manager.h"

#include "game/save/save_keys.h"

namespace game {

void TankerManager::OnFrame() {
  if (prefs->LoadInt(keys::kCarryingCargo) == 1) {
    const int tanker = prefs->LoadInt(keys::kTanker);
    for (int n = 1; n <= static_cast<int>(Tankers.size()); ++n) {
      engine::GameObject* trailer = Tankers[static_cast<std::size_t>(n - 1)].get();
      // Only a hidden trailer is switched on; a tanker number of 0 matches none.
      if (tanker == n && trailer && !trailer->activeSelf()) trailer->SetActive(true);
    }
  }
  if (prefs->LoadInt(keys::kCarryingCargo) == 0)
    for (auto& trailer : Tankers)
      if (trailer && trailer->activeSelf()) trailer->SetActive(false);
}

}  // namespace game
