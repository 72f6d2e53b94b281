/*
 * Turns the saved coin balance into the label's text.
 */
#include "game/frontend/coin_label.h"

#include <cstdlib>

#include "game/save/coins.h"

namespace game {

std::string GroupThousands(int32_t value) {
  if (value == 0) return "";
  // Widened first, because negating the lowest int32_t would overflow.
  int64_t v = value;
  std::string digits = std::to_string(v < 0 ? -v : v);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where a multiple of three digits remains: 12500 gets it before the 5.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return v < 0 ? "-" + out : out;
}

void REKT_::OnCreated() {
  if (auto coins = LoadCoins(*prefs)) TXT->text = GroupThousands(*coins);
}

void REKT_::OnBeforeDraw() {
  auto coins = LoadCoins(*prefs);
  if (!coins) return;
  TXT->text = *coins <= 0 ? "0" : GroupThousands(*coins);
}

}  // namespace game
