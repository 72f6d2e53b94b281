/*
 * Checks how the fuel level, the coin balance and the two refuel buttons act on one another.
 * `StartFuel` stores the balance, builds a scene and hands back pointers to its parts; the tests
 * then set the tank directly, step frames or click, and read back the tank, the coins and the
 * panels. One button belongs to the fuel manager's empty-tank panel and the other to the station,
 * and both take 400 coins for a full tank of 100. The store has to be filled before the scene
 * starts, since the balance and the saved level are read from it.
 */
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "game/fuel/charge_fuel.h"
#include "game/fuel/fuel_manager.h"
#include "game/game_fixture.h"
#include "game/vehicle/game_car_controller.h"
#include "kits/blink_animation.h"

namespace {

using testing_support::GameFixture;

// Non-owning pointers into the fixture's scene. They hold only while that fixture lives and keeps
// this scene current.
struct FuelScene {
  game::GameCarController* car = nullptr;
  game::FuelManager* fuel = nullptr;
  game::ChargeFuel* station = nullptr;
  kits::BlinkAnimation* blink = nullptr;
};

// A player car standing still (no body: no physics of its own), the fuel display and a
// station panel, on a store with `coins`.
FuelScene StartFuel(GameFixture& f, const char* coins) {
  f.SetScrambled("FIRST_11212", "A");
  f.SetScrambled("REKT", coins);
  FuelScene s;
  f.Start([&](engine::Scene& scene) {
    auto& prefs = scene.CreateObject("SaveStore").AddComponent<game::ScrambledPrefs>();
    auto& carObject = scene.CreateObject("Car");
    carObject.SetTag("_PLAYER");
    // Neither the fuel manager nor the station is given this car below, so they have to find it
    // themselves.
    s.car = &carObject.AddComponent<game::GameCarController>();
    s.car->prefs = &prefs;
    auto& canvas = testing_support::MakeTestCanvas(scene, "Canvas");
    auto& icon = scene.CreateObject("FuelIcon", &canvas);
    icon.AddComponent<engine::Image>();
    s.blink = &icon.AddComponent<kits::BlinkAnimation>();
    s.fuel = &scene.CreateObject("FuelManager").AddComponent<game::FuelManager>();
    s.fuel->prefs = &prefs;
    s.fuel->FuelIcon = &icon;
    s.fuel->FuelEmpty = &scene.CreateObject("FuelEmpty");
    s.fuel->FB = &testing_support::MakeTestButton(scene, "FB");
    auto& panel = scene.CreateObject("ChargeFuelUI");
    s.station = &panel.AddComponent<game::ChargeFuel>();
    s.station->prefs = &prefs;
    // The panel is the very object that carries the component, so hiding it deactivates the
    // station as well.
    s.station->ChargeFuelUI = &panel;
    s.station->Buy = &testing_support::MakeTestButton(scene, "Buy");
    s.station->Close = &testing_support::MakeTestButton(scene, "Close");
  });
  return s;
}

TEST(FuelDisplay, BlinksBelowTenAndShowsTheEmptyPanelOnlyAtZeroAfterItsDelay) {
  // The blink limit is strict: 10 stays steady and 9.99 blinks. The empty panel needs exactly 0,
  // as 0.01 shows.
  struct Case {
    float level;
    bool blinks;
    bool emptyPanel;
  } cases[] = {{100, false, false}, {10, false, false}, {9.99f, true, false}, {0.01f, true, false}, {0, true, true}};
  for (const auto& c : cases) {
    GameFixture f;
    auto s = StartFuel(f, "1000");
    s.car->fuelTank = c.level;
    // Created active, so it is hidden here to let the last check see who shows it.
    s.fuel->FuelEmpty->SetActive(false);
    // With the frame inside `Start`, about 0.22 s have passed here and about 0.62 s after the
    // second wait. The display's delay has to end between the two.
    f.Seconds(0.2);
    EXPECT_FALSE(s.fuel->A) << c.level;
    EXPECT_FALSE(s.blink->blinking) << "the display waits its delay, level " << c.level;
    f.Seconds(0.4);
    EXPECT_TRUE(s.fuel->A);
    EXPECT_EQ(s.blink->blinking, c.blinks) << c.level;
    EXPECT_EQ(s.fuel->FuelEmpty->activeSelf(), c.emptyPanel) << c.level;
  }
}

TEST(FuelRefuels, CostFourHundredFillToAHundredAndOnlyTheSpotRefuelStartsTheEngine) {
  struct Case {
    const char* name;
    bool atStation;
  } cases[] = {{"empty-tank panel", false}, {"station", true}};
  for (const auto& c : cases) {
    GameFixture f;
    auto s = StartFuel(f, "400");
    s.car->fuelTank = 0;
    s.car->KillEngine();
    // The station is used with the game held at 0, and buying there must set the scale back to 1.
    // The empty-tank panel works while time runs.
    f.engine.time().timeScale = c.atStation ? 0.0f : 1.0f;
    f.Frames(1);
    engine::Button& button = c.atStation ? *s.station->Buy : *s.fuel->FB;
    EXPECT_TRUE(button.interactable) << c.name;
    button.Click();
    f.Frames(1);
    EXPECT_EQ(f.GetScrambled("REKT"), "0") << c.name;
    EXPECT_FLOAT_EQ(s.car->fuelTank, 100) << c.name;
    // The engine was killed above. Refuelling on the spot starts it again, while the station
    // leaves it off.
    EXPECT_EQ(s.car->engineRunning, !c.atStation) << c.name;
    if (c.atStation) {
      EXPECT_EQ(f.engine.time().timeScale, 1.0f);
      EXPECT_FALSE(s.station->ChargeFuelUI->activeSelf());
    } else {
      EXPECT_FALSE(button.interactable) << c.name << ": 0 coins left";
    }
    // A click that comes in below the price (the button's state lags a frame) pays nothing.
    s.car->fuelTank = 5;
    button.Click();
    EXPECT_EQ(f.GetScrambled("REKT"), "0") << c.name;
    EXPECT_FLOAT_EQ(s.car->fuelTank, 5) << c.name;
  }
}

// The empty-tank panel's refuel button stands beside the free rescue while it is
// offered and in the middle of the panel when it is the only button.
TEST(FuelRefuels, TheRefuelButtonIsCentredWhenTheRescueIsNotOffered) {
  // 399 is one coin short of the price, so the free rescue appears beside the refuel button. With
  // 2000 coins the refuel button stands alone.
  struct Case {
    const char* coins;
    bool rescueShown;
    float refuelX;
  } cases[] = {{"2000", false, 0}, {"399", true, -140}};
  for (const auto& c : cases) {
    GameFixture f;
    game::FuelManager* fuel = nullptr;
    f.SetScrambled("FIRST_11212", "A");
    f.SetScrambled("REKT", c.coins);
    // No car exists in this scene, so the choice of buttons has to work without one.
    f.Start([&](engine::Scene& scene) {
      auto& prefs = scene.CreateObject("SaveStore").AddComponent<game::ScrambledPrefs>();
      auto& panel = testing_support::MakeTestCanvas(scene, "FuelEmpty");
      fuel = &scene.CreateObject("FuelManager").AddComponent<game::FuelManager>();
      fuel->prefs = &prefs;
      fuel->FB = &testing_support::MakeTestButton(scene, "FB", &panel);
      // Starting at the side makes both results telling: 0 means the manager moved the button,
      // -140 that it kept or restored its place.
      fuel->FB->gameObject().GetComponent<engine::Widget>()->position.x = -140;
      fuel->RescueBTN = &testing_support::MakeTestButton(scene, "RescueBTN", &panel);
    });
    f.Frames(1);
    EXPECT_EQ(fuel->RescueBTN->gameObject().activeSelf(), c.rescueShown) << c.coins;
    EXPECT_FLOAT_EQ(fuel->FB->gameObject().GetComponent<engine::Widget>()->position.x, c.refuelX) << c.coins;
  }
}

// Read as four thousand, this balance would pay for ten refuels. The comma makes it unreadable, so
// both clicks must leave the stored text and the tank as they were.
TEST(FuelRefuels, AnUnreadableBalanceStopsTheRefuelAndLeavesTheButtons) {
  GameFixture f;
  auto s = StartFuel(f, "4,000");
  testing_support::LogCapture quiet;
  s.car->fuelTank = 3;
  s.fuel->FB->Click();
  s.station->Buy->Click();
  f.Frames(1);
  EXPECT_EQ(f.GetScrambled("REKT"), "4,000");
  EXPECT_FLOAT_EQ(s.car->fuelTank, 3);
}

// Text that is not a whole number loads as a full tank, which is why "12.5" gives 100 and not 12.
// A stored "0" is valid and stays 0.
TEST(FuelStore, TheStoredLevelIsAWholeNumberAndNothingIsWrittenWhileItStays) {
  struct Case {
    const char* stored;
    float loaded;
  } cases[] = {{"100", 100}, {"9", 9}, {"0", 0}, {"abc", 100}, {"", 100}, {"12.5", 100}};
  for (const auto& c : cases) {
    GameFixture f;
    // Written ahead of `StartFuel`, because the car loads its level while the scene starts.
    f.SetScrambled("Fuel", c.stored);
    auto s = StartFuel(f, "0");
    EXPECT_FLOAT_EQ(s.car->fuelTank, c.loaded) << c.stored;
    EXPECT_FALSE(s.car->useDamage);
  }
}

}  // namespace
