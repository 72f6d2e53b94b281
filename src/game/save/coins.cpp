/*
 * Reads, parses and changes the coin balance. AddCoins and SpendCoins each hand ChangeCoins a
 * function that computes the new balance; ChangeCoins loads the old one and stores the result only
 * when both steps gave a value.
 */
#include "game/save/coins.h"

#include <charconv>
#include <limits>
#include <string>

#include "engine/log.h"
#include "game/save/save_keys.h"
#include "game/save/scrambled_prefs.h"

namespace game {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

// Trims both ends, takes one sign, then insists on digits to the end: " +42 " gives 42, while "-
// 5" and "1,000" give null.
std::optional<int32_t> ParseWholeNumber(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  // from_chars accepts a minus sign itself, so this check is what turns away a second one, as in
  // "--5".
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  // Parse the magnitude wide so that -2147483648 fits.
  int64_t magnitude = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  // Too many digits for 64 bits fail here; a smaller excess such as 2147483648 fails the range
  // check below.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  int64_t value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(value);
}

std::optional<int32_t> LoadCoins(const ScrambledPrefs& prefs) {
  auto text = prefs.LoadString(keys::kCoins);
  if (!text) return std::nullopt;
  auto coins = ParseWholeNumber(*text);
  if (!coins) engine::LogWarning("coin balance \"" + *text + "\" is not a whole number; the step that read it stops");
  return coins;
}

std::optional<int32_t> ChangeCoins(ScrambledPrefs& prefs,
                                   const std::function<std::optional<int32_t>(int32_t)>& change) {
  auto balance = LoadCoins(prefs);
  if (!balance) return std::nullopt;
  auto next = change(*balance);
  if (!next) return std::nullopt;
  prefs.SaveString(keys::kCoins, std::to_string(*next));
  return next;
}

std::optional<int32_t> AddCoins(ScrambledPrefs& prefs, int32_t amount) {
  return ChangeCoins(prefs, [amount](int32_t balance) -> std::optional<int32_t> {
    // Added in 64 bits because signed 32-bit overflow is undefined: 2147483000 + 2500 makes
    // 2147485500, which is stored as 2147483647.
    int64_t sum = static_cast<int64_t>(balance) + amount;
    if (sum > std::numeric_limits<int32_t>::max()) sum = std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) sum = std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
  });
}

SpendResult SpendCoins(ScrambledPrefs& prefs, int32_t price) {
  // ChangeCoins returns null both for an unreadable balance and for a refused change; this flag
  // tells them apart.
  bool tooPoor = false;
  auto paid = ChangeCoins(prefs, [&](int32_t balance) -> std::optional<int32_t> {
    if (balance < price) {
      tooPoor = true;
      return std::nullopt;
    }
    return balance - price;
  });
  if (paid) return SpendResult::Paid;
  return tooPoor ? SpendResult::TooPoor : SpendResult::Unreadable;
}

}  // namespace game
