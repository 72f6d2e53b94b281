/*
 * Turns a dashboard needle by the active player vehicle's speed or engine revs, using the
 * constants its subclass passed in as a Dial.
 */
#include "game/level/truck_gauges.h"

#include "engine/game_object.h"
#include "kits/vehicle/car_controller.h"
#include "kits/vehicle/vehicle_scene_manager.h"

namespace game {

void NeedleGauge::OnBeforeDraw() {
  const vehicle::CarController* car = vehicle::VehicleSceneManager::Instance(scene()).activePlayerVehicle();
  if (!car || !car->canControl || car->externalController) return;
  // The factor multiplies a speed but divides revs: 60 km/h at -3 gives Z = -180, 2800 rpm at -28
  // gives -100.
  const float z = dial_.reads == Reads::Speed ? car->speed() * dial_.factor : car->engineRPM() / dial_.factor;
  engine::GameObject& needle = gameObject();
  const float y = dial_.keepYaw ? needle.localEulerAngles().y : dial_.tiltY;
  needle.SetLocalEulerAngles({dial_.tiltX, y, z});
}

}  // namespace game
