#pragma once
// The driving level's sounds besides the radio and the horn: each drivable car's engine,
// tyres and collisions, each on a child of the car with its own audio source, and the
// city's quiet bed.
#include "engine/game_object.h"
#include "engine/scene.h"

namespace vehicle {
class CarController;
}

namespace scenes {

void AddCarSounds(engine::Scene& scene, engine::GameObject& car, vehicle::CarController& controller);
void AddCityBed(engine::Scene& scene);

}  // namespace scenes
