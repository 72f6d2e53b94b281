/*
 * Fixes how the saved balance is read as a whole number, raised by rewards and lowered by
 * spending. AddCoins and SpendCoins both depend on the text under "REKT" being readable, so a text
 * that does not parse must leave the store untouched. CoinsTest starts each of its tests with a
 * scene that holds a save store.
 */
#include "game/save/coins.h"

#include <gtest/gtest.h>

#include <limits>

#include "game/game_fixture.h"
#include "game/save/save_keys.h"
#include "game/save/scrambled_prefs.h"

namespace {

using testing_support::GameFixture;

TEST(ParseWholeNumber, AcceptsWhatTheBalanceMayHold) {
  // Blanks around the number, one sign and leading zeros are accepted; separators, fractions and
  // blanks inside are not. The range is that of int32_t, so 2147483647 parses and 2147483648 gives
  // nullopt instead of wrapping.
  struct Case {
    const char* text;
    std::optional<int32_t> value;
  } cases[] = {
      {"0", 0},
      {"2000", 2000},
      {"-15", -15},
      {"+7", 7},
      {"  42\t", 42},
      {"\n-3 ", -3},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<int32_t>::min()},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"-", std::nullopt},
      {"1,000", std::nullopt},
      {"1 000", std::nullopt},
      {"abc", std::nullopt},
      {"12a", std::nullopt},
      {"1.5", std::nullopt},
      {"--1", std::nullopt},
      {"+-1", std::nullopt},
      {"2147483648", std::nullopt},
      {"99999999999", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999999", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(game::ParseWholeNumber(c.text), c.value) << '"' << c.text << '"';
}

class CoinsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f.Start([this](engine::Scene& s) { prefs = &s.CreateObject("Store").AddComponent<game::ScrambledPrefs>(); });
  }
  GameFixture f;
  game::ScrambledPrefs* prefs = nullptr;
};

TEST_F(CoinsTest, RewardsAddAndHoldAtTheLimit) {
  f.SetScrambled("REKT", "2000");
  EXPECT_EQ(game::AddCoins(*prefs, 2500), 4500);
  EXPECT_EQ(f.GetScrambled("REKT"), "4500");
  f.SetScrambled("REKT", "2147483000");
  EXPECT_EQ(game::AddCoins(*prefs, 2500), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(f.GetScrambled("REKT"), "2147483647");
}

TEST_F(CoinsTest, SpendingNeedsEnoughCoins) {
  f.SetScrambled("REKT", "400");
  // 401 is one more than the 400 there are and changes nothing; exactly 400 is allowed and leaves
  // 0.
  EXPECT_EQ(game::SpendCoins(*prefs, 401), game::SpendResult::TooPoor);
  EXPECT_EQ(f.GetScrambled("REKT"), "400");
  EXPECT_EQ(game::SpendCoins(*prefs, 400), game::SpendResult::Paid);
  EXPECT_EQ(f.GetScrambled("REKT"), "0");
}

TEST_F(CoinsTest, AnUnreadableBalanceWritesNothing) {
  testing_support::LogCapture log;
  for (const char* bad : {"1,000", "abc", "99999999999", ""}) {
    f.SetScrambled("REKT", bad);
    // Clears the test's own write from the pending changes, so the count below shows what the two
    // calls wrote.
    f.prefs().Flush();
    EXPECT_FALSE(game::AddCoins(*prefs, 2500).has_value()) << bad;
    EXPECT_EQ(game::SpendCoins(*prefs, 1), game::SpendResult::Unreadable) << bad;
    EXPECT_EQ(f.prefs().pendingChanges(), 0u) << bad;
  }
  // Not Base64 at all.
  f.prefs().SetString(game::Scramble("REKT"), "%%%");
  f.prefs().Flush();
  EXPECT_FALSE(game::AddCoins(*prefs, 10).has_value());
  EXPECT_EQ(f.prefs().pendingChanges(), 0u);
  EXPECT_TRUE(log.Contains("REKT"));
}

}  // namespace
