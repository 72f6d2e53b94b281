/*
 * Holds the browsed car in IndexCars and derives the ratings, name, label and button states from
 * it every frame, so browsing and buying need only change the index or the store. OnCreated falls
 * back to car 0 when the stored index is outside the roster, and Step wraps the index, because
 * OnFrame reads the lists without a check. ChangeCar handles both selecting and buying.
 */
#include "game/garage/car_spawn_2020.h"

#include <algorithm>
#include <cstdio>

#include "engine/log.h"
#include "game/frontend/coin_label.h"
#include "game/save/coins.h"
#include "game/save/save_keys.h"

namespace game {
namespace {

// "Selected" and "select", in the display font's glyph encoding.
constexpr const char* kSelectedLabel = "\xC2\xBD" "k{ JIhT\xC2\xBAH";
constexpr const char* kSelectLabel = "JIhT\xC2\xBAH";

}  // namespace

std::string RatingText(float value) {
  // Six significant digits, a sign and an exponent fit easily, as in "-3.40282e+38".
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
  return buffer;
}

void CarSpawn2020::OnCreated() {
  // "InShop" says that a part shop manages the model's look; the shops set it while they
  // are shown. When the garage opens no shop is shown, so a value left over from an
  // earlier visit must not keep the saved tuning off the car.
  prefs->SaveInt(keys::kShowroomOpened, 0);
  IndexCars = prefs->LoadInt(keys::kSelectedCar);
  // The flag is saved with the grant, so this runs once per store and later visits keep the
  // player's selection.
  if (prefs->LoadInt(keys::kFirstCarGranted) != 1) {
    prefs->SaveInt(keys::kFirstCarGranted, 1);
    prefs->SaveInt(keys::CarOwnedKey(CarsNamePrefs[0]), 1);
    prefs->SaveInt(keys::kSelectedCar, 0);
    IndexCars = 0;
  }
  if (!InRoster(IndexCars)) {
    engine::LogWarning("showroom: stored car " + std::to_string(IndexCars) + " is not in the list of " +
                       std::to_string(carCount()) + " cars; showing car 0");
    IndexCars = 0;
  }
  if (auto* label = engine::FirstChildText(BUY->gameObject())) label->text = GroupThousands(Tires[IndexCars]);
  NL(IndexCars);
  // Exactly one model is shown: the scene may show a car of its own before this runs.
  for (int i = 0; i < carCount(); ++i)
    if (Cars[i]) Cars[i]->SetActive(i == IndexCars);

  Next->AddListener([this] { NextCar(); });
  Prev->AddListener([this] { PrevCar(); });
  BUY->AddListener([this] { ChangeCar(IndexCars); });
}

void CarSpawn2020::OnFrame() {
  // Capped at the roster size so that a short list is not overrun: 5 cars give 5 and the loop
  // marks cars 0 to 4; 10 cars give 8, with car 7 marked separately and the loop covering 0 to 6.
  const int always = std::min(kAlwaysOwned, carCount());
  if (always > 7) prefs->SaveInt(keys::CarOwnedKey(CarsNamePrefs[7]), 1);
  for (int i = 0; i < std::min(always, 7); ++i) prefs->SaveInt(keys::CarOwnedKey(CarsNamePrefs[i]), 1);

  Motor->SetValue(Motors[IndexCars]);
  Speed->SetValue(Speeds[IndexCars]);
  MotorTXT->text = RatingText(Motors[IndexCars]);
  SpeedTXT->text = RatingText(Speeds[IndexCars]);
  NL(IndexCars);

  if (auto* label = engine::FirstChildText(BUY->gameObject())) {
    // Price, selected or selectable: ownership is tested first, so a stored selection of a car
    // that is not owned still shows its price.
    if (!Owned(IndexCars)) label->text = GroupThousands(Tires[IndexCars]);
    else if (prefs->LoadInt(keys::kSelectedCar) == IndexCars) label->text = kSelectedLabel;
    else label->text = kSelectLabel;
  }
  // With 3 cars, Prev is off at car 0 and Next is off at car 2, so the buttons stop at the ends
  // although Step itself wraps.
  Prev->interactable = IndexCars >= 1;
  Next->interactable = IndexCars <= carCount() - 2;
}

bool CarSpawn2020::Owned(int32_t index) const {
  return prefs->LoadInt(keys::CarOwnedKey(CarsNamePrefs[index])) == 1;
}

void CarSpawn2020::ChangeCar(int32_t index) {
  if (!InRoster(index)) {
    engine::LogWarning("showroom: no car " + std::to_string(index) + " to select");
    return;
  }
  const std::string& keyName = CarsNamePrefs[index];
  if (Owned(index)) {
    prefs->SaveInt(keys::kSelectedCar, index);
    prefs->SaveString(keys::kCarName, keyName);
    return;
  }
  auto balance = LoadCoins(*prefs);
  if (!balance) return;
  // A balance equal to the price is enough: 500 coins buy a car that costs 500.
  if (*balance < Tires[index]) {
    Toast->Show();
    return;
  }
  prefs->SaveInt(keys::CarOwnedKey(keyName), 1);
  prefs->SaveInt(keys::kSelectedCar, index);
  prefs->SaveString(keys::kCarName, keyName);
  SpendCoins(*prefs, Tires[index]);
}

void CarSpawn2020::Step(int direction) {
  // Taken before IndexCars changes, so it still means the car being left.
  engine::GameObject& shown = *Cars[IndexCars];
  shown.SetActive(false);
  engine::Vec3 at = shown.localPosition();
  shown.SetLocalPosition({at.x, kLiftHeight, at.z});
  IndexCars += direction;
  // With 10 cars, 9 + 1 becomes 0 and 0 - 1 becomes 9.
  if (IndexCars >= carCount()) IndexCars = 0;
  if (IndexCars < 0) IndexCars = carCount() - 1;
  Cars[IndexCars]->SetActive(true);
}

void CarSpawn2020::NextCar() { Step(1); }
void CarSpawn2020::PrevCar() { Step(-1); }

void CarSpawn2020::NL(int32_t index) {
  if (!InRoster(index)) return;
  CarLogo->sprite = CarsLogo[index];
  // The name shown is the model object's own name, not the store key in CarsNamePrefs.
  CarName->text = Cars[index]->name();
}

void CarSpawn2020::Describe(engine::Fields& fields) const { fields.Add("IndexCars", IndexCars); }

}  // namespace game
