/*
 * Each creation raises a stored count, and the panel opens when it reaches 5.
 */
#include "game/frontend/rate_us.h"

#include "engine/engine.h"
#include "game/save/save_keys.h"

namespace game {

void RateUs::OnCreated() {
  auto& prefs = engine().prefs();
  int32_t starts = prefs.GetInt(keys::kRateUsCount);
  // Stops at the maximum, because signed overflow is undefined.
  if (starts < INT32_MAX) ++starts;
  prefs.SetInt(keys::kRateUsCount, starts);
  CloseRate->AddListener([this] { RateUS->SetActive(false); });
  if (starts == 5) {
    RateUS->SetActive(true);
    prefs.SetInt(keys::kRateUsCount, 6);
  }
}

}  // namespace game
