#pragma once
// How far a wheel's suspension may travel, the value the suspension shop sells.
#include "engine/game_object.h"

namespace game {

// Sets the suspension distance of the wheel on `wheel` (an object tagged
// "SPORT_SUSPENSION").
void SetSuspensionDistance(engine::GameObject& wheel, float distance);
// What was last set on the wheel; 0 for a wheel that never had one.
float SuspensionDistanceOf(const engine::GameObject& wheel);

}  // namespace game
