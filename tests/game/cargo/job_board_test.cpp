/*
 * Checks how a cargo job is taken, unlocked and paid for, by clicking the board's buttons and
 * calling the delivery dialog directly, then reading the stored preferences and which objects are
 * active. StartJobs writes the saved values first, builds the scene around them and pauses time,
 * and a test then acts on the pointers it returns. The board and the dialog share one preference
 * store and the same pickup, info and destination objects, so what a click switches on, a payment
 * can switch off. The last test needs no scene and checks the company table alone.
 */
#include <gtest/gtest.h>

#include <functional>

#include <optional>
#include <string_view>

#include "scenes/city/companies.h"
#include "game/cargo/menu_bar.h"
#include "game/cargo/red_bar.h"
#include "game/game_fixture.h"
#include "game/save/save_keys.h"

namespace {

using testing_support::GameFixture;

// Borrowed pointers into the scene that the fixture holds, so they must not be used after that
// GameFixture is gone.
struct JobScene {
  game::MenuBar* board = nullptr;
  game::RedBar* delivery = nullptr;
  kits::Toast* toast = nullptr;
  engine::GameObject* pickup = nullptr;
  engine::GameObject* info = nullptr;
  std::vector<engine::GameObject*> torvinList;  // Torvin's destinations, named by code
};

// Torvin's yard with its board, its list of seven destinations and a delivery dialog,
// the board open and the game paused as the pickup zone leaves it.
JobScene StartJobs(GameFixture& f, const char* coins, int destination = 0) {
  // The saved values go in before the scene starts, so components find them from their first
  // moment. "A" marks a cargo as still locked; a purchase turns it into "B".
  f.SetScrambled("FIRST_11212", "A");
  f.SetScrambled("REKT", coins);
  for (const char* key : {"Tanker2", "Tanker3", "Tanker4", "Tanker5", "Tanker6", "Tanker7"}) f.SetScrambled(key, "A");
  f.prefs().SetInt(game::keys::kDestination, destination);
  JobScene s;
  f.Start([&](engine::Scene& scene) {
    auto& prefs = scene.CreateObject("SaveStore").AddComponent<game::ScrambledPrefs>();
    auto& place = scene.CreateObject("Place").AddComponent<game::PlaceNameController>();
    place.PlaceName = "Torvin";
    s.pickup = &scene.CreateObject("SendBar");
    s.info = &scene.CreateObject("Etelaat");
    // Starts hidden, so finding it active later proves that taking a cargo showed it.
    s.info->SetActive(false);
    auto& menu = scene.CreateObject("MenuUi");
    s.toast = &scene.CreateObject("Toast").AddComponent<kits::Toast>();
    s.board = &scene.CreateObject("MenuBar").AddComponent<game::MenuBar>();
    s.board->prefs = &prefs;
    s.board->Place = &place;
    s.board->MenuUi = &menu;
    s.board->Etelaat = s.info;
    s.board->Toast = s.toast;
    s.board->Green = {s.pickup};
    for (const auto& yard : scenes::city::kCompanies) s.board->Companies.push_back({yard.company, {}});
    // The order matters: a zone's place here is its destination number, so destination 4 is the
    // zone "P".
    const char* codes[] = {"V", "Q", "D", "S", "P", "U", "M"};
    for (const char* code : codes) {
      auto& zone = scene.CreateObject(code);
      zone.SetActive(false);
      // Index 1 relies on Torvin being second in kCompanies; the other companies keep empty
      // destination lists.
      s.board->Companies[1].destinations.push_back(&zone);  // Torvin's
      s.torvinList.push_back(&zone);
    }
    auto& canvas = testing_support::MakeTestCanvas(scene, "Canvas");
    // Pointers to the board's own fields, so the loop below can fill Bar1 to Bar8 by index.
    engine::Ref<engine::Button>* bars[] = {&s.board->Bar1, &s.board->Bar2, &s.board->Bar3, &s.board->Bar4,
                                           &s.board->Bar5, &s.board->Bar6, &s.board->Bar7, &s.board->Bar8};
    for (int i = 0; i < 8; ++i) {
      auto& bar = testing_support::MakeTestButton(scene, "Bar" + std::to_string(i + 1), &canvas);
      scene.CreateObject("Label", &bar.gameObject()).AddComponent<engine::Text>();
      *bars[i] = &bar;
    }
    s.board->Lock3 = &scene.CreateObject("Lock3");
    auto& dialog = scene.CreateObject("RedUi");
    s.delivery = &dialog.AddComponent<game::RedBar>();
    s.delivery->prefs = &prefs;
    s.delivery->RedUi = &dialog;
    s.delivery->Etelaat = s.info;
    // The dialog gets the same zones as the board, so paying can hide the zone that the click
    // showed.
    s.delivery->Red = {s.torvinList.begin(), s.torvinList.end()};
    s.delivery->Green = {s.pickup};
  });
  // Set after the start, so that a time scale of 1 later can be credited to the click or the
  // payment.
  f.engine.time().timeScale = 0;
  return s;
}

// Tries each destination with both free cargoes, in a fresh scene each time. Just the drawn zone
// may be active: with destination 2, "D" shows and the other six stay hidden.
TEST(JobBoard, TakingAFreeCargoStartsTheJobToTheDrawnDestination) {
  for (int destination = 0; destination < game::cargo::kDestinationsPerCompany; ++destination) {
    for (int cargo : {1, 2}) {
      GameFixture f;
      auto s = StartJobs(f, "2000", destination);
      (cargo == 1 ? s.board->Bar1 : s.board->Bar2)->Click();
      EXPECT_EQ(f.prefs().GetInt(game::keys::kCarryingCargo), 1);
      EXPECT_EQ(f.prefs().GetInt(game::keys::kTanker), cargo);
      EXPECT_FALSE(s.pickup->activeSelf());
      EXPECT_FALSE(s.board->MenuUi->activeSelf());
      EXPECT_TRUE(s.info->activeSelf());
      EXPECT_EQ(f.engine.time().timeScale, 1.0f);
      for (int i = 0; i < game::cargo::kDestinationsPerCompany; ++i)
        EXPECT_EQ(s.torvinList[static_cast<std::size_t>(i)]->activeSelf(), i == destination) << destination;
      f.Frames(1);
    }
  }
}

// Bar3 costs 6000: a balance of 6000 drops to 0 and the entry becomes "B", while 5999 is left
// alone and raises the toast. "6 000" does not read as a number, so nothing is bought and no toast
// appears.
TEST(JobBoard, UnlocksCostTheirPriceOnceAndAShortBalanceShowsTheToast) {
  struct Case {
    const char* name;
    const char* coins;
    const char* balanceAfter;
    const char* unlockAfter;
    bool toast;
  } cases[] = {
      {"exactly the price", "6000", "0", "B", false},
      {"one coin short", "5999", "5999", "A", true},
      {"unreadable balance", "6 000", "6 000", "A", false},
  };
  for (const auto& c : cases) {
    GameFixture f;
    auto s = StartJobs(f, c.coins);
    testing_support::LogCapture quiet;
    s.board->Bar3->Click();
    EXPECT_EQ(f.GetScrambled("REKT"), c.balanceAfter) << c.name;
    // Keys run one behind the bars: Bar3 is unlocked by "Tanker2", yet taking its cargo stores the
    // number 3.
    EXPECT_EQ(f.GetScrambled("Tanker2"), c.unlockAfter) << c.name;
    EXPECT_EQ(s.toast->showing(), c.toast) << c.name;
    EXPECT_EQ(f.prefs().GetInt(game::keys::kCarryingCargo), 0) << c.name << ": the unlocking click starts no job";
    f.Frames(1);
    f.engine.drawList();  // the board is relabelled for the picture
    EXPECT_EQ(s.board->Lock3->activeSelf(), std::string(c.unlockAfter) != "B") << c.name;
    if (std::string(c.unlockAfter) == "B") {
      s.board->Bar3->Click();  // the next click takes the cargo, for nothing more
      EXPECT_EQ(f.GetScrambled("REKT"), "0");
      EXPECT_EQ(f.prefs().GetInt(game::keys::kTanker), 3);
    }
  }
}

// The locked labels show each cargo's price, as the board's texts have it.
TEST(JobBoard, LockedCargoesShowTheirPrices) {
  GameFixture f;
  auto s = StartJobs(f, "2000");
  f.Frames(1);
  f.engine.drawList();
  // Prices rise by 500 a bar, from 6,000 on Bar3 to 8,500 on Bar8.
  const char* expected[] = {" ¾§w 6,000", " ¾§w 6,500", " ¾§w 7,000", " ¾§w 7,500", " ¾§w 8,000", " ¾§w 8,500"};
  engine::Ref<engine::Button>* bars[] = {&s.board->Bar3, &s.board->Bar4, &s.board->Bar5,
                                         &s.board->Bar6, &s.board->Bar7, &s.board->Bar8};
  for (std::size_t i = 0; i < std::size(expected); ++i)
    EXPECT_EQ((*bars[i])->gameObject().GetComponentInChildren<engine::Text>(true)->text, expected[i]) << "Bar" << i + 3;
}

TEST(JobBoard, ATamperedStoreStartsNothingItCannotRead) {
  struct Case {
    const char* name;
    // Runs after the scene has started, so the click itself has to cope with the changed value.
    std::function<void(GameFixture&)> tamper;
    int bar;
    int carrying;  // "Hamel" afterwards
  } cases[] = {
      {"unlock entry not scrambled", [](GameFixture& f) { f.prefs().SetString(game::Scramble("Tanker2"), "%%%"); }, 3, 0},
      {"destination 9 of 7", [](GameFixture& f) { f.prefs().SetInt(game::keys::kDestination, 9); }, 1, 1},
      {"destination -1", [](GameFixture& f) { f.prefs().SetInt(game::keys::kDestination, -1); }, 2, 1},
  };
  for (const auto& c : cases) {
    GameFixture f;
    auto s = StartJobs(f, "9000");
    testing_support::LogCapture quiet;
    c.tamper(f);
    engine::Ref<engine::Button>* bars[] = {&s.board->Bar1, &s.board->Bar2, &s.board->Bar3};
    (*bars[c.bar - 1])->Click();
    f.Frames(2);
    EXPECT_EQ(f.prefs().GetInt(game::keys::kCarryingCargo), c.carrying) << c.name;
    EXPECT_EQ(f.GetScrambled("REKT"), "9000") << c.name;
    for (auto* zone : s.torvinList) EXPECT_FALSE(zone->activeSelf()) << c.name << ": no zone to show";
  }
}

// Delivery adds 2500: 2000 becomes 4500 and 0 becomes 2500. With "abc" nothing changes: the job,
// its zone, the dialog and the pause all stay, so the delivery is not lost.
TEST(Delivery, OkPaysAndEndsTheJobUnlessTheBalanceIsUnreadable) {
  struct Case {
    const char* coins;
    const char* after;
    bool paid;
  } cases[] = {{"2000", "4500", true}, {"0", "2500", true}, {"abc", "abc", false}};
  for (const auto& c : cases) {
    GameFixture f;
    auto s = StartJobs(f, "2000", 4);
    s.board->Bar1->Click();
    // Replaced once the job is under way, so the balance under test matters to the payment alone.
    f.SetScrambled("REKT", c.coins);
    // Taking the cargo set time running, so it is paused again to show whether Pay resumes it.
    f.engine.time().timeScale = 0;  // the delivery zone opened the dialog
    testing_support::LogCapture quiet;
    s.delivery->Pay();
    EXPECT_EQ(f.GetScrambled("REKT"), c.after) << c.coins;
    EXPECT_EQ(f.prefs().GetInt(game::keys::kCarryingCargo), c.paid ? 0 : 1) << c.coins;
    EXPECT_EQ(f.prefs().GetInt(game::keys::kTanker), c.paid ? 0 : 1) << c.coins;
    EXPECT_EQ(s.torvinList[4]->activeSelf(), !c.paid) << c.coins;
    EXPECT_EQ(s.pickup->activeSelf(), c.paid) << c.coins;
    EXPECT_EQ(s.delivery->RedUi->activeSelf(), !c.paid) << c.coins;
    EXPECT_EQ(s.info->activeSelf(), !c.paid) << c.coins;
    EXPECT_EQ(f.engine.time().timeScale, c.paid ? 1.0f : 0.0f) << c.coins;
  }
}

// Both lookups return the first match, so a duplicate fails the test: if entry 3 repeated the name
// of entry 1, the search would give 1 instead of 3.
TEST(Companies, EachHasAPlaceNameAndAOneLetterCodeOfItsOwn) {
  const auto& companies = scenes::city::kCompanies;
  auto byPlace = [&](std::string_view place) -> std::optional<std::size_t> {
    for (std::size_t i = 0; i < companies.size(); ++i)
      if (place == companies[i].company.placeName) return i;
    // An empty result keeps "not found" distinct from index 0, which is a real company.
    return std::nullopt;
  };
  auto byCode = [&](std::string_view code) -> std::optional<std::size_t> {
    for (std::size_t i = 0; i < companies.size(); ++i)
      if (code == companies[i].company.code) return i;
    return std::nullopt;
  };
  for (std::size_t i = 0; i < companies.size(); ++i) {
    const auto& company = companies[i].company;
    EXPECT_EQ(byPlace(company.placeName), i);
    EXPECT_EQ(byCode(company.code), i);
    EXPECT_EQ(std::string(company.code).size(), 1u);
  }
  EXPECT_FALSE(byPlace("Nowhere"));
  EXPECT_FALSE(byCode("Torvin"));
}

}  // namespace
