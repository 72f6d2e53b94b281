#pragma once
// A level's car template: builds one car of the garage's roster (root tagged "_PLAYER")
// and returns its root. The level's list of templates is in roster order, so a car index
// means the same car in the garage and in the level.
#include <functional>
#include <vector>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/scene.h"

namespace game {

using CarTemplate = std::function<engine::GameObject&(engine::Scene&)>;

// The index stored under "SELECTCARNM_" as the level spawns it: negative reads as 0, and
// an index past the end of the list (a damaged store) falls back to car 0 as well.
int SpawnIndex(int stored, std::size_t carCount);

// Builds the template and puts the car at the point's place and heading in one build
// step: its components start once it stands there.
engine::GameObject* PlaceCar(engine::Scene& scene, const std::vector<CarTemplate>& cars, int index,
                             const engine::Ref<engine::GameObject>& point);

}  // namespace game
