#pragma once
// How a car's sounds reach the player: the player's own car at full volume in the
// middle; any other car quieter with its distance from the player's car (a fifth at
// 20 m, silent past 70 m) and to the side it is on.
#include "engine/game_object.h"

namespace game {

struct Hearing {
  float gain = 1;  // 0 where the car is out of earshot
  float pan = 0;   // -1 left .. 1 right, as the player sits
};

inline constexpr float kEarshot = 70;  // metres

Hearing HearFromPlayer(engine::GameObject& car);

}  // namespace game
