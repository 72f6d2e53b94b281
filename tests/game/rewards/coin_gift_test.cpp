/*
 * Plays a one-time coin gift through its button and reads back the saved balance and the two claim
 * flags, FRI and DRT. StartGift builds the scene with a save store, the button and a thank-you
 * object that starts hidden. Tests that set their own entries do it before StartGift and write "A"
 * to FIRST_11212 too, because otherwise the store would put its first-run values over them.
 */
#include "game/rewards/coin_gift.h"

#include <gtest/gtest.h>

#include "game/game_fixture.h"

namespace {

using testing_support::GameFixture;
using testing_support::Tap;

struct GiftScene {
  engine::Button* button = nullptr;
  engine::GameObject* thanks = nullptr;
};

GiftScene StartGift(GameFixture& f, const std::string& sceneName = "Garage") {
  GiftScene g;
  f.Start([&](engine::Scene& s) {
    auto& prefs = s.CreateObject("SaveStore").AddComponent<game::ScrambledPrefs>();
    g.button = &testing_support::MakeTestButton(s, "FRI_BTN");
    g.thanks = &s.CreateObject("Ad");
    g.thanks->SetActive(false);
    auto& gift = s.CreateObject("Gift").AddComponent<game::FRI>();
    gift.prefs = &prefs;
    gift.FRI_BTN = &g.button->gameObject();
    gift.Ad = g.thanks;
  }, sceneName);
  return g;
}

TEST(Gift, PaysOnceAndNeverShowsAgain) {
  GameFixture f;
  auto g = StartGift(f);
  EXPECT_TRUE(g.button->gameObject().activeSelf());
  Tap(f, *g.button);
  EXPECT_EQ(f.GetScrambled("REKT"), "4500");
  EXPECT_EQ(f.GetScrambled("FRI"), "B");
  EXPECT_EQ(f.GetScrambled("DRT"), "B");
  EXPECT_FALSE(g.button->gameObject().activeSelf());
  EXPECT_TRUE(g.thanks->activeSelf());
  g.button->Click();  // even a click on the hidden button pays nothing
  EXPECT_EQ(f.GetScrambled("REKT"), "4500");

  // The same fixture keeps its saved entries, so the new scene finds the claim and hides the
  // button.
  auto again = StartGift(f, "GarageAgain");
  EXPECT_FALSE(again.button->gameObject().activeSelf());
}

TEST(Gift, NothingIsPaidUnlessBothKeysAreUnclaimed) {
  // The button goes by FRI alone, while the payment needs "A" in both entries: with DRT at "B" the
  // button is shown, but a click pays nothing.
  struct Case {
    const char* name;
    const char* fri;
    const char* drt;
    bool buttonShown;
  } cases[] = {{"DRT claimed", "A", "B", true}, {"both claimed", "B", "B", false}, {"keys missing", "", "", true}};
  for (const auto& c : cases) {
    GameFixture f;
    f.SetScrambled("FIRST_11212", "A");
    f.SetScrambled("REKT", "100");
    f.SetScrambled("FRI", c.fri);
    f.SetScrambled("DRT", c.drt);
    auto g = StartGift(f);
    EXPECT_EQ(g.button->gameObject().activeSelf(), c.buttonShown) << c.name;
    g.button->Click();
    f.prefs().Flush();
    EXPECT_EQ(f.GetScrambled("REKT"), "100") << c.name;
    EXPECT_EQ(f.GetScrambled("FRI"), c.fri) << c.name;
    EXPECT_FALSE(g.thanks->activeSelf()) << c.name;
  }
}

TEST(Gift, AnUnreadableBalanceStopsTheClaim) {
  GameFixture f;
  f.SetScrambled("FIRST_11212", "A");
  f.SetScrambled("FRI", "A");
  f.SetScrambled("DRT", "A");
  f.SetScrambled("REKT", "1,000");
  auto g = StartGift(f);
  testing_support::LogCapture quiet;
  Tap(f, *g.button);
  // The balance, both flags and the button stay as they were, so a failed claim does not use up
  // the gift.
  EXPECT_EQ(f.GetScrambled("REKT"), "1,000");
  EXPECT_EQ(f.GetScrambled("FRI"), "A");
  EXPECT_EQ(f.GetScrambled("DRT"), "A");
  EXPECT_TRUE(g.button->gameObject().activeSelf());
}

TEST(Gift, ABalanceNearTheLimitDoesNotWrapAround) {
  GameFixture f;
  f.SetScrambled("FIRST_11212", "A");
  f.SetScrambled("FRI", "A");
  f.SetScrambled("DRT", "A");
  // 2147483000 + 2500 is 2147485500, past the 32-bit maximum, so the balance stops at 2147483647.
  f.SetScrambled("REKT", "2147483000");
  auto g = StartGift(f);
  Tap(f, *g.button);
  EXPECT_EQ(f.GetScrambled("REKT"), "2147483647");
}

}  // namespace
