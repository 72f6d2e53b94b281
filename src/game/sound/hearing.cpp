/*
 * Turns the offset between a car and the player's active vehicle into a volume gain and a stereo
 * pan.
 */
#include "game/sound/hearing.h"

#include <algorithm>

#include "engine/scene.h"
#include "kits/vehicle/car_controller.h"
#include "kits/vehicle/vehicle_scene_manager.h"

namespace game {

Hearing HearFromPlayer(engine::GameObject& car) {
  const vehicle::CarController* player = vehicle::VehicleSceneManager::Instance(car.scene()).activePlayerVehicle();
  if (!player) return {0, 0};
  const engine::GameObject& listener = player->gameObject();
  if (&listener == &car) return {};
  const engine::Vec3 to = car.position() - listener.position();
  const float distance = to.Length();
  if (distance >= kEarshot) return {0, 0};
  // At 60 m this is 6: 1 / 37, halved by the 10 m left to earshot, gives about 0.014.
  const float near = distance / 10;
  // Falls like the square of the distance, and eases to nothing over the last 20 m.
  const float gain = std::min(1.0f, (kEarshot - distance) / 20) / (1 + near * near);
  const engine::Vec3 right = listener.right();
  // Nearly coincident cars have no usable direction, so they stay centred.
  const float side = distance > 0.01f ? engine::Dot(to, right) / distance : 0;
  return {gain, 0.7f * side};
}

}  // namespace game
