#pragma once
// The city level's world, built over several loading stages: first the plan, the sky,
// the sun and the open country; then one area of the grid per stage (its merged
// scenery, its named places); last the player's truck and the camera at the city spawn.
#include "engine/scene.h"
#include "engine/scene_manager.h"

namespace scenes {

void BuildCityFoundations(engine::Scene& scene);
void BuildCityArea(engine::Scene& scene, int area);
void BuildCityArrival(engine::Scene& scene);

// Adds every stage above to the recipe, in order.
void AddCityStages(engine::SceneRecipe& recipe);

}  // namespace scenes
