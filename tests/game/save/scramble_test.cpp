/*
 * Checks that scrambling is a fixed, reversible mapping from text to Base64, and that undoing it
 * refuses malformed input and replaces bytes that are not UTF-8.
 */
#include "game/save/scramble.h"

#include <gtest/gtest.h>

namespace {

TEST(Scramble, KnownFormsAreStable) {
  // These are stored in players' saves: they must never change.
  struct Case {
    const char* plain;
    const char* scrambled;
  } cases[] = {{"", ""}, {"A", "HQ=="}, {"ab", "PT4="}, {"REKT", "DhkXCA=="}, {"2000", "bmxsbA=="},
               {"LJHEFJWFJWBF", "EBYUGRoWCxoWCx4a"}};
  for (const auto& c : cases) {
    EXPECT_EQ(game::Scramble(c.plain), c.scrambled) << c.plain;
    EXPECT_EQ(game::Unscramble(c.scrambled), std::string(c.plain)) << c.scrambled;
  }
}

TEST(Scramble, RoundTripsAnyText) {
  const std::string texts[] = {"",
                               "x",
                               "2000",
                               "JIhTºH",
                               "خرید ماشین",
                               "emoji 🚚 and + / = signs",
                               std::string(1000, 'z'),
                               std::string("nul\0inside", 10)};
  for (const auto& t : texts) {
    std::string s = game::Scramble(t);
    // Base64 makes 4 characters of every 3 bytes begun: 1 byte gives 4, and 1000 bytes give 334 *
    // 4 = 1336.
    EXPECT_EQ(s.size(), (t.size() + 2) / 3 * 4);
    EXPECT_EQ(s.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    EXPECT_EQ(game::Unscramble(s), t);
  }
}

TEST(Scramble, TextThatIsNotBase64IsRefused) {
  // The cases cover a wrong length, padding that is misplaced or too long, and characters outside
  // the alphabet, blanks and line breaks included.
  for (const char* bad : {"abc", "A===", "AB=C", "====", "AB C", "AB\nC", "ab$d", "QQ==QQ==", "Q==="}) {
    EXPECT_FALSE(game::Unscramble(bad).has_value()) << bad;
  }
}

TEST(Scramble, BytesThatAreNotUtf8BecomeReplacementCharacters) {
  // 0xFF and a lone continuation byte.
  std::string plain = {static_cast<char>(0xFF), 'a', static_cast<char>(0x80)};
  // Each bad byte turns into U+FFFD, whose UTF-8 form is EF BF BD. The literal is split before the
  // "a" because the hex escape would take that letter in as another digit.
  EXPECT_EQ(game::Unscramble(game::Scramble(plain)), "\xEF\xBF\xBD" "a" "\xEF\xBF\xBD");
}

}  // namespace
