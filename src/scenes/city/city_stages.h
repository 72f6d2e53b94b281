#pragma once
// The city level's world, built over several loading stages: first the plan, the sky,
// the sun and the open country; then one area of the grid per stage (its merged
// scenery, its named places); last the traffic roads' node chains under Traffics/Road1
// and Traffics/Road2 (closed loops along their lanes, braking nodes before junctions).
#include <span>

#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "scenes/city/companies.h"

namespace scenes {

// The plan has a yard for each company of the table.
void BuildCityFoundations(engine::Scene& scene, std::span<const city::CompanyYard> companies);
void BuildCityArea(engine::Scene& scene, int area);
void BuildTrafficRoads(engine::Scene& scene);

// Adds every stage above to the recipe, in order.
void AddCityStages(engine::SceneRecipe& recipe, const city::CompanyTable& companies);

}  // namespace scenes
