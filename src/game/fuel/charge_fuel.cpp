/*
 * OnFrame only keeps the button state current; the purchase itself happens in BuyFuel.
 */
#include "game/fuel/charge_fuel.h"

#include "engine/engine.h"
#include "game/fuel/fuel_manager.h"
#include "game/save/coins.h"
#include "kits/vehicle/car_controller.h"

namespace game {

void ChargeFuel::OnCreated() {
  if (Buy) Buy->AddListener([this] { BuyFuel(); });
  if (Close) Close->AddListener([this] {
    if (ChargeFuelUI) ChargeFuelUI->SetActive(false);
    engine().time().timeScale = 1;
  });
}

void ChargeFuel::OnFrame() {
  auto coins = LoadCoins(*prefs);
  // If no balance could be read, the button keeps its last state.
  if (coins && Buy) Buy->interactable = *coins >= kRefuelPrice;
}

void ChargeFuel::BuyFuel() {
  vehicle::CarController* car = FuelManager::Instance(scene()).activePlayerVehicle();
  // The car is tested first, so without one the payment is never attempted.
  if (!car || SpendCoins(*prefs, kRefuelPrice) != SpendResult::Paid) return;
  car->fuelTank = kFullTank;
  if (ChargeFuelUI) ChargeFuelUI->SetActive(false);
  engine().time().timeScale = 1;
}

}  // namespace game
