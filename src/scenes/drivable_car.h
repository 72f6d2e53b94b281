#pragma once
// A car model the player or the AI can drive: the model of a look, made drivable by the
// vehicle kit with the look's handling profile (by body style when the look names none).
#include <string>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "scenes/content/car_model.h"

namespace game {
class ScrambledPrefs;
class GameCarController;
}  // namespace game

namespace scenes {

std::string HandlingNameFor(const content::CarLook& look);

// The player's car: tagged "_PLAYER" at its root and "CarBody" on its hull; its fuel
// steps go through `prefs`.
game::GameCarController& BuildPlayerCar(engine::Scene& scene, const content::CarLook& look,
                                        game::ScrambledPrefs* prefs);
// A computer-driven car: its drive component in AI mode and the kit's node follower.
engine::GameObject& BuildAICar(engine::Scene& scene, const content::CarLook& look);

}  // namespace scenes
