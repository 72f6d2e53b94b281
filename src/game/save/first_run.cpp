/*
 * Fills in a new save's cargo, gift, fuel, coin and car entries unless the marker already reads
 * "A".
 */
#include "game/save/first_run.h"

#include "game/save/save_keys.h"
#include "game/save/scrambled_prefs.h"

namespace game {

void RunFirstRunStep(ScrambledPrefs& prefs) {
  auto marker = prefs.LoadString(keys::kFirstRunMarker);
  // A marker that cannot be read also stops here, so existing progress is not overwritten.
  if (!marker || *marker == "A") return;
  for (const char* key : keys::kCargoUnlocks) prefs.SaveString(key, "A");
  prefs.SaveString(keys::kGiftDrt, "A");
  prefs.SaveString(keys::kGiftFri, "A");
  prefs.SaveString(keys::kFuel, keys::kStartingFuel);
  prefs.SaveString(keys::kCoins, keys::kStartingCoins);
  prefs.SaveString(keys::kCarName, keys::kFirstCarKeyName);
  prefs.SaveString(keys::kFirstRunMarker, "A");
}

}  // namespace game
