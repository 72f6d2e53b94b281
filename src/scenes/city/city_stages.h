#pragma once
// The city level's world, built over several loading stages: first the plan, the sky,
// the sun and the open country; then one area of the grid per stage (its merged
// scenery, its named places); last the traffic roads' node chains under Traffics/Road1
// and Traffics/Road2 (closed loops along their lanes, braking nodes before junctions).
// The stages hand on what they made: the plan to the areas, and at the end the named
// places the level fits out (CityPlaces); a place the level needs and the city lacks
// fails the load with its path.
#include <array>
#include <span>
#include <vector>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/stage_result.h"
#include "scenes/city/city_plan.h"
#include "scenes/city/companies.h"

namespace scenes {

// A company of the table and the yard the city gave it.
struct CityYard {
  city::CompanyYard company;
  engine::Ref<engine::GameObject> lot;
};

// What the level's later stages fit out: the places of the city it names.
struct CityPlaces {
  std::shared_ptr<engine::Material> atlas;  // the city's look, for the signs the level adds
  engine::Ref<engine::GameObject> traffics, road1, road2;  // Traffics, Traffics/Road1, /Road2
  engine::Ref<engine::GameObject> citySpawn, driftSpawn, rampSpawn;  // InCitySpawn, InDriftSpawn, InErtefaSpawn
  engine::Ref<engine::GameObject> ramp, driftLot;  // KhakiRamp, DriftLot
  std::array<engine::Ref<engine::GameObject>, 2> stations;  // FuelStation1, FuelStation2
  std::vector<CityYard> yards;  // in the table's order
};

// The plan has a yard for each company of the table.
engine::Made<city::CityPlan> BuildCityFoundations(engine::Scene& scene, std::span<const city::CompanyYard> companies);
// Fails when a named place's parent is missing.
engine::StageEnd BuildCityArea(engine::Scene& scene, const city::CityPlan& plan, int area);
// The places, once every area is built; the first one missing is the failure.
engine::Made<CityPlaces> FindCityPlaces(engine::Scene& scene, const city::CityPlan& plan,
                                        std::span<const city::CompanyYard> companies);
void BuildTrafficRoads(engine::Scene& scene, const CityPlaces& places);

// Adds every stage above to the recipe, in order; the last hands on the places.
engine::Handoff<CityPlaces> AddCityStages(engine::SceneRecipe& recipe, const city::CompanyTable& companies);

}  // namespace scenes
