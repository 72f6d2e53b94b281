/*
 * Plays rewarded adverts from request to close against a small level scene and checks what the
 * player ends up with. StartAdverts fills the store, then builds the scene with the ad SDK, the
 * controller, its offer and its message panel. A test asks the controller for a unit and moves the
 * fixture's clock on while the SDK loads, shows and closes the advert. The outcome is read from
 * the scrambled balance, the paid flag, the offer and the panel.
 */
#include "game/rewards/controller.h"

#include <gtest/gtest.h>

#include "game/game_fixture.h"
#include "game/save/save_keys.h"

namespace {

using testing_support::GameFixture;

constexpr const char* kCode = "5f2b9c1e-7d4a-4b8e-9a61-3c0d2e8f4a17";

// Borrowed pointers into the scene StartAdverts builds, so they must not outlive the fixture that
// was passed to it.
struct AdScene {
  game::Controller* controller = nullptr;
  engine::GameObject* offer = nullptr;
  engine::GameObject* panel = nullptr;
  engine::Text* message = nullptr;
};

// The level's advert offer on a store with 2,000 coins and "AD" = `paid`.
AdScene StartAdverts(GameFixture& f, int paid, const std::string& sceneName = "Level") {
  // The store is filled before f.Start so the components find these values as the scene starts.
  // Each call puts the balance back to 2000, also when one test calls it twice.
  f.SetScrambled("FIRST_11212", "A");
  f.SetScrambled("REKT", "2000");
  f.prefs().SetInt(game::keys::kAdvertPaid, paid);
  AdScene s;
  f.Start([&](engine::Scene& scene) {
    auto& prefs = scene.CreateObject("SaveStore").AddComponent<game::ScrambledPrefs>();
    auto& sdk = scene.CreateObject("RewardedAd").AddComponent<ads::RewardedAd>();
    sdk.networkUnits = {{"coins800", kCode, "800"}};
    s.offer = &scene.CreateObject("AD");
    s.panel = &scene.CreateObject("AdMsg");
    // Starts closed, so a panel found open later was opened by the controller.
    s.panel->SetActive(false);
    s.message = &scene.CreateObject("AdMessage").AddComponent<engine::Text>();
    s.controller = &scene.CreateObject("AdController").AddComponent<game::Controller>();
    s.controller->prefs = &prefs;
    s.controller->TOKEN = "00000000-0000-4000-8000-000000000000";
    s.controller->units = {{"coins800", kCode}, {"retired", ""}};
    s.controller->AD = s.offer;
    s.controller->AdMsg = s.panel;
    s.controller->message = s.message;
  }, sceneName);
  return s;
}

// Waits for the advert to load and show, then watches it to its end and closes it.
void WatchToTheEnd(GameFixture& f) {
  // Needs LoadAdByUnits to have been called first. The extra tenths of a second carry the clock
  // just past each limit, and the last frame lets the scene react to the closing.
  auto& sdk = ads::RewardedAd::Instance(f.scene());
  f.Seconds(ads::RewardedAd::kLoadSeconds + 0.1);
  // A failed ASSERT leaves only this helper, so the calling test still runs its own checks.
  ASSERT_TRUE(sdk.showing());
  f.Seconds(ads::RewardedAd::kAdvertSeconds + 0.1);
  sdk.CloseAdvert();
  f.Frames(1);
}

TEST(AdvertOffer, AFullViewPaysEightHundredOnceAndHidesTheOfferUntilTheNextLevel) {
  GameFixture f;
  auto s = StartAdverts(f, 0);
  EXPECT_TRUE(s.offer->activeSelf());
  s.controller->LoadAdByUnits("coins800");
  WatchToTheEnd(f);
  EXPECT_EQ(f.GetScrambled("REKT"), "2800");
  EXPECT_EQ(f.prefs().GetInt(game::keys::kAdvertPaid), 1);
  EXPECT_FALSE(s.offer->activeSelf());
  EXPECT_TRUE(s.panel->activeSelf());
  EXPECT_EQ(s.message->text, game::Controller::kRewardPaidMessage);
  // Further frames after the payment would show a reward that is paid again on a later update.
  f.Seconds(3);
  EXPECT_EQ(f.GetScrambled("REKT"), "2800") << "one reward, one payment";

  // The flag is passed in as 1 and the balance is reset, so the hidden offer depends on the flag
  // and not on the 2800 reached above.
  auto again = StartAdverts(f, 1, "LevelAgain");
  EXPECT_FALSE(again.offer->activeSelf()) << "the offer stays away while \"AD\" is 1";
}

// The reward comes in while the player stands at the station: its message waits for the
// station's panel to close rather than lying over it.
TEST(AdvertOffer, TheMessageWaitsForAPanelThatHoldsTheGameToClose) {
  GameFixture f;
  auto s = StartAdverts(f, 0);
  engine::GameObject& station = f.scene().CreateObject("ChargeFuelUI");
  // The station is active when it is registered, so it already holds the message back when the
  // reward arrives.
  s.controller->PausingPanels.push_back(&station);
  s.controller->LoadAdByUnits("coins800");
  WatchToTheEnd(f);
  EXPECT_EQ(f.GetScrambled("REKT"), "2800") << "the reward is paid at once";
  f.Frames(3);
  EXPECT_FALSE(s.panel->activeSelf()) << "not over the station";
  station.SetActive(false);
  f.Frames(1);
  EXPECT_TRUE(s.panel->activeSelf());
  EXPECT_EQ(s.message->text, game::Controller::kRewardPaidMessage);
}

TEST(AdvertOffer, WhatEachFailurePaysAndSays) {
  struct Case {
    const char* name;
    bool online;
    const char* unit;
    bool skip;
    const char* message;  // nullptr: no message at all
  } cases[] = {
      {"offline", false, "coins800", false, game::Controller::kNoInternetMessage},
      {"skipped", true, "coins800", true, game::Controller::kFailedMessage},
      {"unknown unit name", true, "coins9000", false, nullptr},
      {"unit without a code", true, "retired", false, nullptr},
  };
  for (const auto& c : cases) {
    // A fresh fixture for each case keeps one case's store, network state and clock out of the
    // next.
    GameFixture f;
    ads::AdNetwork::Of(f.engine).online = c.online;
    auto s = StartAdverts(f, 0);
    s.controller->LoadAdByUnits(c.unit);
    f.Seconds(ads::RewardedAd::kLoadSeconds + 0.1);
    auto& sdk = ads::RewardedAd::Instance(f.scene());
    if (c.skip) {
      ASSERT_TRUE(sdk.showing()) << c.name;
      f.Seconds(ads::RewardedAd::kSkipAfter + 0.1);
      sdk.Skip();
    }
    // Waits longer than a whole advert, so a payment arriving late would still be caught by the
    // checks below.
    f.Seconds(ads::RewardedAd::kAdvertSeconds + 0.5);
    EXPECT_FALSE(sdk.showing()) << c.name;
    EXPECT_EQ(f.GetScrambled("REKT"), "2000") << c.name;
    EXPECT_EQ(f.prefs().GetInt(game::keys::kAdvertPaid), 0) << c.name;
    EXPECT_TRUE(s.offer->activeSelf()) << c.name;
    EXPECT_EQ(s.panel->activeSelf(), c.message != nullptr) << c.name;
    if (c.message) {
      EXPECT_EQ(s.message->text, c.message) << c.name;
    }
    // Whichever way the attempt failed, the game must not be left paused.
    EXPECT_EQ(f.engine.time().timeScale, 1.0f) << c.name;
  }
}

TEST(AdvertOffer, AnUnreadableBalanceTakesTheRewardWithoutPayingOrHiding) {
  GameFixture f;
  auto s = StartAdverts(f, 0);
  // Must follow StartAdverts, which writes 2000. The text is no number to add 800 to, so it has to
  // survive unchanged, and with the flag still 0 the offer stays up.
  f.SetScrambled("REKT", "lots");
  testing_support::LogCapture quiet;
  s.controller->LoadAdByUnits("coins800");
  WatchToTheEnd(f);
  EXPECT_EQ(f.GetScrambled("REKT"), "lots");
  EXPECT_EQ(f.prefs().GetInt(game::keys::kAdvertPaid), 0);
  EXPECT_TRUE(s.offer->activeSelf());
}

}  // namespace
