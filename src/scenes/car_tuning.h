#pragma once
// Makes a car model the player's car that wears its saved tuning: the tag "_PLAYER" on
// its root and the applier (UpdateAllSaves) with the tuning shop's item lists. Every car
// model that the player sees as the selected car is made so, by BuildTunedCar: the
// showroom's cars and the level's car templates.
#include <functional>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "game/tuning/update_all_saves.h"
#include "scenes/content/car_model.h"

namespace scenes {

// The model of `look` under `parent`, tagged "_PLAYER"; `fit` puts on what the scene
// adds (the showroom's wheels on its floor, the level's drive and cabin), then the
// applier goes on last, so that its suspension is the last word on the wheels. One build
// step: in a running scene the car's components start once it is whole, the parts before
// the root, so the applier finds every part it dresses.
engine::GameObject& BuildTunedCar(engine::Scene& scene, const content::CarLook& look, engine::GameObject* parent,
                                  const std::function<void(engine::GameObject& car)>& fit);
game::UpdateAllSaves& WearSavedTuning(engine::GameObject& carRoot);
// Gives an applier the tuning shop's item lists.
void FillTuningLists(game::UpdateAllSaves& applier);

}  // namespace scenes
