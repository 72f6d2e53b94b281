#pragma once
// The coin balance: the scrambled entry "REKT" holding the decimal text of a signed
// 32-bit whole number. Every earning and spending goes through ChangeCoins: read,
// parse, compute, write, within one handler. A balance that does not parse ends the
// handler: nothing is written.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace game {

class ScrambledPrefs;

// White space around the digits and one leading sign are accepted; grouping, other
// characters, overflow and the empty text are not.
std::optional<int32_t> ParseWholeNumber(std::string_view text);

// The balance, or null (logged) when it cannot be read.
std::optional<int32_t> LoadCoins(const ScrambledPrefs& prefs);

// Reads the balance and stores what `change` makes of it; `change` returns null to
// write nothing. Returns the new balance, or null when nothing was written.
std::optional<int32_t> ChangeCoins(ScrambledPrefs& prefs,
                                   const std::function<std::optional<int32_t>(int32_t)>& change);

// Adds a reward; the sum is held at the 32-bit limits instead of wrapping around.
std::optional<int32_t> AddCoins(ScrambledPrefs& prefs, int32_t amount);

enum class SpendResult { Paid, TooPoor, Unreadable };
// Takes the price when the balance is at least the price.
SpendResult SpendCoins(ScrambledPrefs& prefs, int32_t price);

}  // namespace game
