/*
 * Before each picture, copies the active player car's readings into whichever widgets are linked.
 * The car is looked up anew each time, so a change of car shows at once, and with no active car
 * the last readings stay.
 */
#include "kits/vehicle/dashboard.h"

#include <cmath>
#include <string>

#include "engine/game_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "kits/vehicle/car_controller.h"
#include "kits/vehicle/vehicle_scene_manager.h"

namespace vehicle {

void Dashboard::OnCreated() { OnDashboardSetUp(); }

void Dashboard::OnBeforeDraw() {
  CarController* car = VehicleSceneManager::Instance(scene()).activePlayerVehicle();
  if (!car) return;
  if (speedText) speedText->text = std::to_string(static_cast<int>(std::lround(car->speed())));
  // Rounded to the nearest hundred: 3460 shows as 3500.
  if (rpmText) rpmText->text = std::to_string(static_cast<int>(std::lround(car->engineRPM() / 100) * 100));
  if (gearText) gearText->text = car->GearLabel();
  if (rpmBar) {
    // Set before the value, so the bar is measured against this car's own maximum.
    rpmBar->maxValue = car->handling.maxEngineRPM;
    rpmBar->SetValue(car->engineRPM());
  }
}

void Dashboard::Describe(engine::Fields& fields) const {
  fields.Add("speedText", speedText ? speedText->text : std::string());
  fields.Add("gearText", gearText ? gearText->text : std::string());
}

}  // namespace vehicle
