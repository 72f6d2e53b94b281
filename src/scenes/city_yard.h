#pragma once
// The first stretch of the city: an asphalt yard with blocks of buildings around it, a
// jump ramp and the player's truck, seen by the level camera from behind the truck.
#include "engine/game_object.h"
#include "engine/scene.h"

namespace scenes {

void BuildCityYard(engine::Scene& scene, engine::GameObject& camera);

}  // namespace scenes
