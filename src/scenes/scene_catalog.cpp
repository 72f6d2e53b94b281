#include "scenes/scene_catalog.h"

#include "engine/scene_manager.h"
#include "scenes/city_level_scene.h"
#include "scenes/garage_scene.h"
#include "scenes/loading_scene.h"
#include "scenes/scene_names.h"
#include "scenes/splash_scene.h"

namespace scenes {

void RegisterAll(engine::SceneManager& manager) {
  manager.Register(kSplash, DeclareSplash);
  manager.Register(kGarage, DeclareGarage);
  manager.Register(kLoading, DeclareLoading);
  manager.Register(kCityLevel, DeclareCityLevel);
}

}  // namespace scenes
