/*
 * Runs the button's state, the button's click and the key through one shared test, which is
 * repeated at the moment of starting, so a late click cannot start a car that no longer qualifies.
 */
#include "game/fuel/engine_starter.h"

#include "engine/engine.h"
#include "kits/vehicle/car_controller.h"
#include "kits/vehicle/vehicle_scene_manager.h"

namespace game {

void EngineStarter::OnCreated() {
  if (StartBTN) StartBTN->AddListener([this] { StartEngine(); });
}

// Null covers three cases: no player car, an engine already running, and a tank at 0.
vehicle::CarController* EngineStarter::StartableCar() {
  vehicle::CarController* car = vehicle::VehicleSceneManager::Instance(scene()).activePlayerVehicle();
  return car && !car->engineRunning && car->fuelTank > 0 ? car : nullptr;
}

void EngineStarter::StartEngine() {
  if (vehicle::CarController* car = StartableCar()) car->StartEngine();
}

void EngineStarter::OnFrame() {
  if (StartBTN) StartBTN->interactable = StartableCar() != nullptr;
  if (engine().input().GetKeyDown("e")) StartEngine();
}

}  // namespace game
