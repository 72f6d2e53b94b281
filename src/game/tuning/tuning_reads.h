#pragma once
// Reads that the part shops and the applier share: the scrambled car name that ends
// every per-car key, and the look-up of a stored item index in an item list, which
// refuses (with one log line) an index that a tampered or stale store put past the list.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class PrefStore;
}

namespace game {

// Scramble of the key name stored under "CarName"; null (logged) when the entry is not
// in the scrambled format, which ends the step that asked.
std::optional<std::string> ScrambledCarName(const engine::PrefStore& store);

// The key name of the car the shops and the applier work on: `carName` (read from
// "CarName") when it names a car of `roster` (the key names in car index order). One that
// names no car (a tampered store) stands for the selected car ("SELECTCARNM_"), logged
// once per component through `logged`; null when no car is selected either, so that
// nothing is sold to, or read for, a car that does not exist.
std::optional<std::string> RosterCarKeyName(const std::string& carName, const engine::PrefStore& store,
                                            const std::vector<std::string>& roster, bool& logged);

// False, with a log line naming the key, when `index` is not an index of a list of `size`.
bool IsStoredItem(int index, std::size_t size, const std::string& key);

template <class T>
const T* StoredItem(const std::vector<T>& list, int index, const std::string& key) {
  return IsStoredItem(index, list.size(), key) ? &list[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace game
