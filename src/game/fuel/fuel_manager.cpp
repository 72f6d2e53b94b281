/*
 * Polls the stored balance and the player's tank each frame to set the fuel panel, while the
 * button listeners change the tank. Both listeners check their conditions again when clicked. The
 * price divides the two offers: at 399 coins only the rescue can be used, at 400 only the refuel.
 */
#include "game/fuel/fuel_manager.h"

#include "engine/engine.h"
#include "game/save/coins.h"
#include "kits/blink_animation.h"
#include "engine/ui/widget.h"
#include "kits/vehicle/car_controller.h"

namespace game {

void FuelManager::OnCreated() {
  if (FB) FB->AddListener([this] { RefuelOnTheSpot(); });
  if (RescueBTN) RescueBTN->AddListener([this] { Rescue(); });
  if (FB) {
    // Read here because OnFrame overwrites this x with 0 whenever the rescue is not offered.
    if (auto* place = FB->gameObject().GetComponent<engine::Widget>()) refuelBesideRescueX_ = place->position.x;
  }
  StartSequence(ArmDisplay());
}

engine::Sequence FuelManager::ArmDisplay() {
  co_await engine::Wait{kDisplayDelay};
  A = true;
}

void FuelManager::OnFrame() {
  auto coins = LoadCoins(*prefs);
  // With no balance the whole step is skipped, so buttons, icon and panel keep their last state.
  if (!coins) return;
  if (FB) FB->interactable = *coins >= kRefuelPrice;
  const bool rescueOffered = *coins < kRefuelPrice && !rescued_;
  if (RescueBTN) RescueBTN->gameObject().SetActive(rescueOffered);
  // The refuel button stands beside the rescue while it is offered, in the middle alone.
  if (FB) {
    if (auto* place = FB->gameObject().GetComponent<engine::Widget>())
      place->position.x = RescueBTN && rescueOffered ? refuelBesideRescueX_ : 0;
  }
  if (!A) return;
  vehicle::CarController* car = Instance(scene()).activePlayerVehicle();
  if (!car) return;
  if (FuelIcon) {
    if (auto* blink = FuelIcon->GetComponent<kits::BlinkAnimation>()) blink->blinking = car->fuelTank < kLowFuel;
  }
  if (FuelEmpty) FuelEmpty->SetActive(car->fuelTank == 0);
}

void FuelManager::Rescue() {
  vehicle::CarController* car = Instance(scene()).activePlayerVehicle();
  auto coins = LoadCoins(*prefs);
  if (!car || rescued_ || !coins || *coins >= kRefuelPrice || car->fuelTank > 0) return;
  // Set only after the checks, so a refused click does not use up the rescue.
  rescued_ = true;
  car->fuelTank = kRescueFuel;
  car->StartEngine();
}

void FuelManager::RefuelOnTheSpot() {
  vehicle::CarController* car = Instance(scene()).activePlayerVehicle();
  // The car is tested first, so no coins are spent when there is none to fill.
  if (!car || SpendCoins(*prefs, kRefuelPrice) != SpendResult::Paid) return;
  car->fuelTank = kFullTank;
  car->StartEngine();
}

}  // namespace game
