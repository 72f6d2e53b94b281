#pragma once
// Makes a car model the player's car that wears its saved tuning: the tag "_PLAYER" on
// its root and the applier (UpdateAllSaves) with the tuning shop's item lists. Every car
// model that the player sees as the selected car gets this: the showroom's cars and the
// levels' car templates.
#include "engine/game_object.h"
#include "game/tuning/update_all_saves.h"

namespace scenes {

game::UpdateAllSaves& WearSavedTuning(engine::GameObject& carRoot);
// Gives an applier the tuning shop's item lists.
void FillTuningLists(game::UpdateAllSaves& applier);

}  // namespace scenes
