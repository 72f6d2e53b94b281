// The showroom component in a small scene of ten cars: browsing, buying, selecting,
// its labels and a damaged store.
#include "game/garage/car_spawn_2020.h"

#include <gtest/gtest.h>

#include "../game_fixture.h"
#include "game/save/scramble.h"

namespace {

using testing_support::GameFixture;
using testing_support::LogCapture;

// The BUY label of the car that is the stored selection; kSelect is for an owned car that is not
// selected. The tests compare both with the label's text byte for byte, so an escape changed here
// must change in the component's string too.
constexpr const char* kSelected = "\xC2\xBD" "k{ JIhT\xC2\xBAH";
constexpr const char* kSelect = "JIhT\xC2\xBAH";
// Cars 0 to 7 count as owned from the start, so their zeros are never charged. Car 8 is the one
// for sale, and car 9 is unowned yet free, which is the empty-label case.
const int kPrices[10] = {0, 0, 0, 0, 0, 0, 0, 0, 6000, 0};

// Car 0 has a key of its own and the others are numbered, so car 3 is "CAR3". The key is both the
// suffix of the "CARNM_" ownership entry and the value stored scrambled under "CarName".
std::string KeyName(int i) { return i == 0 ? "LJHEFJWFJWBF" : "CAR" + std::to_string(i); }

class Showroom {
 public:
  // The store has to be filled before this call: Start already runs a frame, and the component
  // reads its entries while starting up.
  void Build() {
    f.Start([this](engine::Scene& s) {
      auto& prefs = s.CreateObject("SaveStore").AddComponent<game::ScrambledPrefs>();
      auto& canvas = testing_support::MakeTestCanvas(s, "Canvas");
      auto& toastPanel = s.CreateObject("ToastPanel", &canvas);
      auto& toast = s.CreateObject("Toast").AddComponent<kits::Toast>();
      toast.ToastPanel = &toastPanel;
      toast.ToastText = "short";
      auto& spawn = s.CreateObject("Showroom").AddComponent<game::CarSpawn2020>();
      spawn.Toast = &toast;
      spawn.prefs = &prefs;
      spawn.Next = &testing_support::MakeTestButton(s, "Next", &canvas);
      spawn.Prev = &testing_support::MakeTestButton(s, "Prev", &canvas);
      spawn.BUY = &testing_support::MakeTestButton(s, "BUY", &canvas);
      // The label is not handed to the component through a field; it only hangs under the BUY
      // button, so the parent matters.
      s.CreateObject("BUYLabel", &spawn.BUY->gameObject()).AddComponent<engine::Text>();
      spawn.CarLogo = &s.CreateObject("CarLogo", &canvas).AddComponent<engine::Image>();
      spawn.CarName = &s.CreateObject("CarName", &canvas).AddComponent<engine::Text>();
      spawn.Motor = &s.CreateObject("Motor", &canvas).AddComponent<engine::Slider>();
      spawn.Speed = &s.CreateObject("Speed", &canvas).AddComponent<engine::Slider>();
      spawn.Motor->maxValue = spawn.Speed->maxValue = 10;
      spawn.MotorTXT = &s.CreateObject("MotorTXT", &canvas).AddComponent<engine::Text>();
      spawn.SpeedTXT = &s.CreateObject("SpeedTXT", &canvas).AddComponent<engine::Text>();
      auto& cars = s.CreateObject("Cars");
      for (int i = 0; i < 10; ++i) {
        auto& car = s.CreateObject("Model " + std::to_string(i), &cars);
        // Only model 0 starts visible, so a test that begins on car 3 proves that the component
        // itself switched the models.
        car.SetActive(i == 0);
        spawn.Cars.emplace_back(&car);
        auto logo = std::make_shared<engine::Sprite>();
        logo->name = "logo" + std::to_string(i);
        spawn.CarsLogo.push_back(logo);
        spawn.CarsNamePrefs.push_back(KeyName(i));
        spawn.Tires.push_back(kPrices[i]);
        // Motor and speed differ for every car, so a mixed-up index or list shows: car 3 has 4.5
        // and 3.
        spawn.Motors.push_back(1.5f + static_cast<float>(i));
        spawn.Speeds.push_back(static_cast<float>(i));
      }
      // The local reference hides the member of the same name, hence `this->`. The tests drive the
      // component through this pointer, which is null until Build has run.
      this->spawn = &spawn;
    });
  }
  std::string Label() { return f.scene().Find("BUYLabel")->GetComponent<engine::Text>()->text; }
  // Reads a plain integer entry. Ownership and selection are stored under unscrambled keys, while
  // "REKT" and "CarName" need GetScrambled.
  int Int(const std::string& key) { return f.prefs().GetInt(key); }
  engine::GameObject& Model(int i) { return *f.scene().Find("Model " + std::to_string(i)); }
  // Calls NextCar directly instead of tapping, so it can step past the last car even though the
  // Next button is disabled there. The frame at the end lets the label catch up with the new car.
  void Browse(int steps) {
    for (int i = 0; i < steps; ++i) spawn->NextCar();
    f.Frames(1);
  }

  GameFixture f;
  game::CarSpawn2020* spawn = nullptr;
};

// A returning player's store: cars 0 to 7 owned, car 0 selected.
void Returning(Showroom& s, const char* balance) {
  // Marks the first visit as done. No ownership or selection is written here: the component grants
  // the first eight cars by itself, and an absent selection reads as car 0.
  s.f.prefs().SetInt("FIRST_CAR", 1);
  s.f.SetScrambled("REKT", balance);
  s.f.SetScrambled("FIRST_11212", "A");  // the first-run step is behind it
}

TEST(Showroom, FirstVisitGrantsTheFirstCarAndOwnsTheFirstEight) {
  Showroom s;
  auto& f = s.f;
  f.SetScrambled("REKT", "2000");
  // A leftover 1 makes the later check for 0 prove that the component clears the flag.
  f.prefs().SetInt("InShop", 1);  // left over from a shop
  s.Build();
  EXPECT_EQ(s.Int("FIRST_CAR"), 1);
  EXPECT_EQ(s.Int("SELECTCARNM_"), 0);
  EXPECT_EQ(s.Int("InShop"), 0) << "no shop manages the model when the garage opens";
  for (int i = 0; i < 10; ++i) EXPECT_EQ(s.Int("CARNM_" + KeyName(i)), i < 8 ? 1 : 0) << i;
  EXPECT_EQ(s.Label(), kSelected);
  EXPECT_EQ(f.GetScrambled("CarName"), "LJHEFJWFJWBF") << "the first-run value";
  EXPECT_FALSE(s.spawn->Prev->interactable);
  EXPECT_TRUE(s.spawn->Next->interactable);
  // The name on screen is that of the model's object, whereas the stored "CarName" above is the
  // key from CarsNamePrefs.
  EXPECT_EQ(f.scene().Find("CarName")->GetComponent<engine::Text>()->text, "Model 0");
  EXPECT_EQ(f.scene().Find("CarLogo")->GetComponent<engine::Image>()->sprite->name, "logo0");
  EXPECT_EQ(f.scene().Find("MotorTXT")->GetComponent<engine::Text>()->text, "1.5");
  EXPECT_EQ(f.scene().Find("SpeedTXT")->GetComponent<engine::Text>()->text, "0");
}

TEST(Showroom, StartsOnTheSelectedCarWithOnlyThatModelShown) {
  Showroom s;
  auto& f = s.f;
  f.prefs().SetInt("FIRST_CAR", 1);
  f.prefs().SetInt("SELECTCARNM_", 3);
  s.Build();
  EXPECT_EQ(s.spawn->IndexCars, 3);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(s.Model(i).activeSelf(), i == 3) << i;
  // Car 3's motor is 1.5 + 3 = 4.5 and its speed 3, both under the sliders' maximum of 10.
  EXPECT_FLOAT_EQ(s.spawn->Motor->value(), 4.5f);
  EXPECT_FLOAT_EQ(s.spawn->Speed->value(), 3);
}

TEST(Showroom, BuySelectsAnOwnedCarAndKeepsTheBalance) {
  Showroom s;
  auto& f = s.f;
  f.SetScrambled("REKT", "2000");
  s.Build();
  s.Browse(2);
  EXPECT_EQ(s.Label(), kSelect);
  // Car 2 is already owned, so the same button that buys a car only selects it here.
  s.spawn->BUY->Click();
  EXPECT_EQ(s.Int("SELECTCARNM_"), 2);
  EXPECT_EQ(f.GetScrambled("CarName"), "CAR2");
  EXPECT_EQ(f.GetScrambled("REKT"), "2000");
  // The click writes the store at once, but the label is compared only after another frame has
  // refreshed it.
  f.Frames(1);
  EXPECT_EQ(s.Label(), kSelected);
}

TEST(Showroom, BuyingACarForSale) {
  struct Case {
    const char* balance;
    bool bought;
    const char* balanceAfter;
  } cases[] = {
      {"6000", true, "0"},        // exactly the price
      {"6001", true, "1"},        //
      {"5999", false, "5999"},    // one coin short: the toast only
      {"-20", false, "-20"},      //
      {"6,000", false, "6,000"},  // not a whole number: nothing happens, no toast
      {"", false, ""},            //
  };
  // Each case gets a new Showroom, so a purchase in one cannot leave car 8 owned in the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.balance);
    Showroom s;
    Returning(s, c.balance);
    s.Build();
    s.Browse(8);
    // The price 6000 is shown with a thousands separator. One case stores that same text as the
    // balance, where it does not parse as a whole number.
    EXPECT_EQ(s.Label(), "6,000");
    s.spawn->BUY->Click();
    EXPECT_EQ(s.f.GetScrambled("REKT"), c.balanceAfter);
    EXPECT_EQ(s.Int("CARNM_CAR8"), c.bought ? 1 : 0);
    EXPECT_EQ(s.Int("SELECTCARNM_"), c.bought ? 8 : 0);
    EXPECT_EQ(s.f.GetScrambled("CarName"), c.bought ? "CAR8" : "");
    // True for "5999" and "-20" only: the toast is for a readable balance that is too small.
    // `*c.balance` is the terminating zero, hence false, for an empty text.
    const bool shortOfCoins = !c.bought && std::string(c.balance) != "6,000" && *c.balance;
    EXPECT_EQ(s.spawn->Toast->showing(), shortOfCoins);
    s.f.Frames(1);
    EXPECT_EQ(s.Label(), c.bought ? kSelected : "6,000");
  }
}

TEST(Showroom, AnUnownedCarWithoutAPriceHasAnEmptyLabel) {
  Showroom s;
  Returning(s, "0");
  s.Build();
  s.Browse(9);
  EXPECT_EQ(s.Label(), "");
  s.spawn->BUY->Click();
  EXPECT_EQ(s.Int("CARNM_CAR9"), 1) << "a free car is bought for nothing";
  EXPECT_EQ(s.f.GetScrambled("REKT"), "0");
}

TEST(Showroom, BrowsingStopsAtTheEndsAndLiftsTheCarLeft) {
  Showroom s;
  Returning(s, "0");
  s.Build();
  // Height 0 differs from the expected 1.47, and the non-zero x and z show that lifting replaces y
  // alone.
  s.Model(0).SetLocalPosition({0.5f, 0, -2});
  EXPECT_FALSE(s.spawn->Prev->interactable);
  s.Browse(1);
  EXPECT_FALSE(s.Model(0).activeSelf());
  EXPECT_TRUE(s.Model(1).activeSelf());
  EXPECT_EQ(s.Model(0).localPosition(), (engine::Vec3{0.5f, 1.47f, -2})) << "lifted, same spot";
  EXPECT_EQ(s.Int("SELECTCARNM_"), 0) << "browsing does not select";
  s.spawn->PrevCar();
  EXPECT_TRUE(s.Model(0).activeSelf());
  EXPECT_FLOAT_EQ(s.Model(0).localPosition().y, 1.47f);
  EXPECT_FLOAT_EQ(s.Model(1).localPosition().y, 1.47f);
  s.Browse(9);
  EXPECT_EQ(s.spawn->IndexCars, 9);
  EXPECT_FALSE(s.spawn->Next->interactable);
  EXPECT_TRUE(s.spawn->Prev->interactable);
  s.Browse(1);  // the guard: past the last car is the first
  EXPECT_EQ(s.spawn->IndexCars, 0);
  s.spawn->PrevCar();
  EXPECT_EQ(s.spawn->IndexCars, 9);
}

TEST(Showroom, AStoredSelectionOutsideTheListShowsTheFirstCar) {
  // The range is 0 to 9, so -1 and 10 are the nearest misses on either side; the other two are far
  // out.
  for (int stored : {-1, 10, 99999, -2147483647}) {
    SCOPED_TRACE(stored);
    Showroom s;
    Returning(s, "2000");
    s.f.prefs().SetInt("SELECTCARNM_", stored);
    // Capturing must begin before Build, because the message about the stored car is logged during
    // start-up.
    LogCapture log;
    s.Build();
    s.f.Frames(2);
    EXPECT_EQ(s.spawn->IndexCars, 0);
    EXPECT_TRUE(s.Model(0).activeSelf());
    EXPECT_EQ(s.Label(), kSelect) << "car 0 is not the stored selection";
    EXPECT_EQ(s.Int("SELECTCARNM_"), stored) << "nothing is written until the player selects";
    EXPECT_TRUE(log.Contains("stored car " + std::to_string(stored)));
    s.spawn->BUY->Click();
    EXPECT_EQ(s.Int("SELECTCARNM_"), 0);
  }
}

TEST(Showroom, ChangeCarOutsideTheListDoesNothing) {
  Showroom s;
  // The balance covers every price, so a refusal below can only come from the index.
  Returning(s, "90000");
  s.Build();
  LogCapture log;
  s.spawn->ChangeCar(10);
  s.spawn->ChangeCar(-1);
  EXPECT_EQ(s.Int("SELECTCARNM_"), 0);
  EXPECT_EQ(s.f.GetScrambled("REKT"), "90000");
  EXPECT_TRUE(log.Contains("no car 10"));
}

}  // namespace
