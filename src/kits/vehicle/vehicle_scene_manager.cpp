/*
 * Gives each scene one place to ask for the player's car and the driving inputs. Instance finds or
 * builds the object that holds both components, and inputs reaches the input manager through that
 * same object.
 */
#include "kits/vehicle/vehicle_scene_manager.h"

#include "engine/game_object.h"
#include "engine/scene.h"
#include "kits/vehicle/car_controller.h"
#include "kits/vehicle/vehicle_input_manager.h"

namespace vehicle {

VehicleSceneManager& VehicleSceneManager::Instance(engine::Scene& scene) {
  // Found through the tag index: cars, cameras and dashboards ask every frame.
  if (engine::GameObject* object = scene.FindWithTag(kObjectName))
    if (auto* manager = object->GetComponent<VehicleSceneManager>()) return *manager;
  engine::GameObject& object = scene.CreateObject(kObjectName);
  // Without the tag the lookup above would miss this object and the next call would build another.
  object.SetTag(kObjectName);
  object.AddComponent<VehicleInputManager>();
  return object.AddComponent<VehicleSceneManager>();
}

VehicleInputManager& VehicleSceneManager::inputs() const {
  if (auto* manager = gameObject().GetComponent<VehicleInputManager>()) return *manager;
  // Covers a manager whose object was set up without an input manager.
  return gameObject().AddComponent<VehicleInputManager>();
}

void VehicleSceneManager::Describe(engine::Fields& fields) const {
  CarController* car = activePlayerVehicle();
  fields.Add("activePlayerVehicle", car ? car->gameObject().name() : std::string());
}

}  // namespace vehicle
