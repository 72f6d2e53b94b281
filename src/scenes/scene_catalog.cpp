#include "scenes/scene_catalog.h"

#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "game/frontend/full_screen_key.h"
#include "scenes/city_level_scene.h"
#include "scenes/garage_scene.h"
#include "scenes/loading_scene.h"
#include "scenes/save_notice_banner.h"
#include "scenes/scene_names.h"
#include "scenes/splash_scene.h"

namespace scenes {

namespace {

// F11 switches full screen in every scene, by one key handler however the scene was made.
void AddFullScreenKey(engine::Scene& scene) {
  if (!scene.FindComponents<game::FullScreenKey>(true).empty()) return;
  scene.CreateObject("FullScreenKey").AddComponent<game::FullScreenKey>();
}

// Every scene also carries the banner that says when progress is not being saved, and
// the full-screen key.
engine::SceneFactory WithSaveNotice(void (*declare)(engine::SceneRecipe&)) {
  return [declare](engine::SceneRecipe& recipe) {
    declare(recipe);
    recipe.AddStage([](engine::Scene& scene) {
      AddSaveNotice(scene);
      AddFullScreenKey(scene);
    });
  };
}

}  // namespace

void RegisterAll(engine::SceneManager& manager) {
  manager.Register(kSplash, WithSaveNotice(DeclareSplash));
  manager.Register(kGarage, WithSaveNotice(DeclareGarage));
  manager.Register(kLoading, WithSaveNotice(DeclareLoading));
  manager.Register(kCityLevel, WithSaveNotice(DeclareCityLevel));
}

}  // namespace scenes
