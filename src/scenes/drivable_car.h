#pragma once
// A car model the player or the AI can drive: the model of a look, made drivable by the
// vehicle kit with the look's handling profile (by body style when the look names none).
#include <functional>
#include <string>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "scenes/content/car_model.h"

namespace game {
class ScrambledPrefs;
class GameCarController;
}  // namespace game

namespace vehicle {
class CarController;
}

namespace scenes {

std::string HandlingNameFor(const content::CarLook& look);
// A built car model made drivable by the kit with the look's handling: the wheel
// colliders hang at its "Wheel_*" children, the hull fits its dimensions.
vehicle::CarController& MakeModelDrivable(engine::Scene& scene, engine::GameObject& root,
                                          const content::CarLook& look);

// The player's car, made as the showroom makes its cars (BuildTunedCar): tagged
// "_PLAYER" at its root and "CarBody" on its hull, wearing its saved tuning; its fuel
// steps go through `prefs`. `dress` adds what the level puts on the car. Built in one
// build step: in a running level its components start once the car is whole.
game::GameCarController& BuildPlayerCar(engine::Scene& scene, const content::CarLook& look,
                                        game::ScrambledPrefs* prefs,
                                        const std::function<void(engine::GameObject&)>& dress = {});
// A computer-driven car: its drive component in AI mode and the game's AI driver, built
// in one build step.
engine::GameObject& BuildAICar(engine::Scene& scene, const content::CarLook& look);

}  // namespace scenes
