#pragma once
// The game's car controller: the kit's controller with the game's two fuel steps.
//   Set-up: damage off (cars in this game never take damage), then the fuel level from
//   "Fuel" (a whole number; a missing or damaged entry leaves the tank as it is).
//   Each physics step that burns fuel: "Fuel" = the level before the burn, truncated to
//   a whole number.
#include "engine/ref.h"
#include "kits/vehicle/car_controller.h"

namespace game {

class ScrambledPrefs;

class GameCarController : public vehicle::CarController {
 public:
  engine::Ref<ScrambledPrefs> prefs;

 protected:
  void OnVehicleSetUp() override;
  void OnFuelStep() override;
};

}  // namespace game
