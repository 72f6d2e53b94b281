/*
 * Turns the car name and item indices found in the save store into values the tuning code can use.
 * Stored values are checked against the format or list they must fit, and a bad one leads to a
 * warning and then to a fallback, an empty result or false. Nothing is written back to the store.
 */
#include "game/tuning/tuning_reads.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/pref_store.h"
#include "game/save/save_keys.h"
#include "game/save/scramble.h"

namespace game {

std::optional<std::string> ScrambledCarName(const engine::PrefStore& store) {
  auto name = Unscramble(store.GetString(Scramble(keys::kCarName)));
  if (!name) {
    engine::LogWarning("save entry \"CarName\" is not in the scrambled format; the car's tuning is left as it is");
    return std::nullopt;
  }
  return Scramble(*name);
}

std::optional<std::string> RosterCarKeyName(const std::string& carName, const engine::PrefStore& store,
                                            const std::vector<std::string>& roster, bool& logged) {
  if (std::find(roster.begin(), roster.end(), carName) != roster.end()) return carName;
  const int32_t selected = store.GetInt(keys::kSelectedCar);
  // With a roster of 3, stored values 0 to 2 pass while -1 and 3 fail; an empty roster passes
  // none.
  const bool inRoster = selected >= 0 && static_cast<std::size_t>(selected) < roster.size();
  if (!logged) {
    logged = true;
    engine::LogWarning("save entry \"CarName\" holds \"" + engine::Printable(carName) + "\", which names no car; " +
                       (inRoster ? "the tuning is the selected car's, " + roster[static_cast<std::size_t>(selected)]
                                 : std::string("no car is selected either, so nothing is tuned or sold")));
  }
  // Outside the logging guard, so later calls fall back or give up in the same way without a
  // warning.
  if (!inRoster) return std::nullopt;
  return roster[static_cast<std::size_t>(selected)];
}

bool IsStoredItem(int index, std::size_t size, const std::string& key) {
  if (index >= 0 && static_cast<std::size_t>(index) < size) return true;
  engine::LogWarning("save entry \"" + key + "\" holds " + std::to_string(index) + ", not one of the " +
                     std::to_string(size) + " items; that part keeps its look");
  return false;
}

}  // namespace game
