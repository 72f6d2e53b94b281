#pragma once
#include "engine/scene_manager.h"

namespace scenes {

// Lists the stages that build the scene.
void DeclareLoading(engine::SceneRecipe& recipe);

}  // namespace scenes
