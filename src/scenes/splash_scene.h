#pragma once
#include "engine/scene_manager.h"

namespace scenes {

// Lists the stages that build the scene.
void DeclareSplash(engine::SceneRecipe& recipe);

}  // namespace scenes
