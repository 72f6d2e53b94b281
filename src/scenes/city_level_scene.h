#pragma once
#include "engine/scene_manager.h"
#include "scenes/city/companies.h"

namespace scenes {

// Lists the stages that build the scene: the city with its freight companies, or with
// the companies of another table (a test's).
void DeclareCityLevel(engine::SceneRecipe& recipe);
void DeclareCityLevel(engine::SceneRecipe& recipe, const city::CompanyTable& companies);

}  // namespace scenes
