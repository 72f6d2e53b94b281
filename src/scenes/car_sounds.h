#pragma once
// What a drivable car sounds like: its engine (more to come on the same car), each on
// a child of its own with its own audio source.
#include "engine/game_object.h"
#include "engine/scene.h"

namespace vehicle {
class CarController;
}

namespace scenes {

void AddCarSounds(engine::Scene& scene, engine::GameObject& car, vehicle::CarController& controller);

}  // namespace scenes
