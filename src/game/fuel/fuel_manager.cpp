/*
 * OnFrame works in two stages: the button follows the balance from the start, while the fuel icon
 * and the empty panel wait until ArmDisplay has set A.
 */
#include "game/fuel/fuel_manager.h"

#include "engine/engine.h"
#include "game/save/coins.h"
#include "kits/blink_animation.h"
#include "kits/vehicle/car_controller.h"

namespace game {

void FuelManager::OnCreated() {
  if (FB) FB->AddListener([this] { RefuelOnTheSpot(); });
  StartSequence(ArmDisplay());
}

engine::Sequence FuelManager::ArmDisplay() {
  co_await engine::Wait{kDisplayDelay};
  A = true;
}

void FuelManager::OnFrame() {
  auto coins = LoadCoins(*prefs);
  // Without a readable balance the frame ends here, and the fuel display is not updated either.
  if (!coins) return;
  if (FB) FB->interactable = *coins >= kRefuelPrice;
  if (!A) return;
  vehicle::CarController* car = Instance(scene()).activePlayerVehicle();
  if (!car) return;
  if (FuelIcon) {
    if (auto* blink = FuelIcon->GetComponent<kits::BlinkAnimation>()) blink->blinking = car->fuelTank < kLowFuel;
  }
  if (FuelEmpty) FuelEmpty->SetActive(car->fuelTank == 0);
}

void FuelManager::RefuelOnTheSpot() {
  vehicle::CarController* car = Instance(scene()).activePlayerVehicle();
  // Testing the car first means that no coins are spent without a tank to fill.
  if (!car || SpendCoins(*prefs, kRefuelPrice) != SpendResult::Paid) return;
  car->fuelTank = kFullTank;
  car->StartEngine();
}

}  // namespace game
