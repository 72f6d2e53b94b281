/*
 * Turns a stored car number into one the level can build, then builds that car at the spawn point.
 * SpawnIndex yields 0 even for an empty list, which PlaceCar answers with null.
 */
#include "game/level/car_template.h"

#include "engine/log.h"

namespace game {

int SpawnIndex(int stored, std::size_t carCount) {
  // Tested before the cast: -1 as an unsigned size would be huge and be logged as past the list.
  if (stored < 0) return 0;
  if (static_cast<std::size_t>(stored) >= carCount) {
    engine::LogWarning("selected car " + std::to_string(stored) + " is past the level's car list; car 0 is spawned");
    return 0;
  }
  return stored;
}

engine::GameObject* PlaceCar(engine::Scene& scene, const std::vector<CarTemplate>& cars, int index,
                             const engine::Ref<engine::GameObject>& point) {
  if (index < 0 || static_cast<std::size_t>(index) >= cars.size()) return nullptr;
  // Placed in the template's build step: the car's body and wheels start where it stands.
  return &scene.Build([&]() -> engine::GameObject& {
    engine::GameObject& car = cars[static_cast<std::size_t>(index)](scene);
    if (point) {
      car.SetPosition(point->position());
      car.SetRotation(point->rotation());
    }
    return car;
  });
}

}  // namespace game
