// The real garage and city, loaded as the player gets them (the garage behind the
// splash, the city behind the loading scene), with one object taken out of the scene as
// soon as a stage has made it: the stage that builds on it fails the load with the
// object's path, logged and shown on the load-error screen, and nothing of the broken
// scene is left running. With nothing taken out, the same wrapped recipe loads the scene.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/ui/text.h"
#include "game/save/save_keys.h"
#include "log_capture.h"
#include "scenes/city_level_scene.h"
#include "scenes/garage_scene.h"
#include "scenes/scene_catalog.h"
#include "scenes/scene_names.h"

namespace {

// The scene's own recipe with `path` destroyed after every stage that leaves it in the
// scene (in effect: right after the stage that made it). An empty path removes nothing.
engine::SceneFactory Without(void (*declare)(engine::SceneRecipe&), std::string path) {
  return [declare, path](engine::SceneRecipe& recipe) {
    engine::SceneRecipe real;
    declare(real);
    for (const engine::SceneRecipe::Stage& stage : real.stages()) {
      recipe.AddStage(stage);
      if (path.empty()) continue;
      recipe.AddStage([path](engine::Scene& scene) {
        if (engine::GameObject* object = scene.Find(path)) scene.Destroy(*object);
      });
    }
  };
}

struct Case {
  const char* scene;
  const char* removed;  // "" for the whole scene
  const char* missed;   // what the failure names
};

class LoadFailureRun {
 public:
  explicit LoadFailureRun(const Case& c) : engine(std::make_unique<engine::HeadlessPlatform>(), nullptr, 3) {
    scenes::RegisterAll(engine.scenes());
    const bool garage = std::string(c.scene) == scenes::kGarage;
    engine.scenes().Register(c.scene, Without(garage ? &scenes::DeclareGarage : &DeclareCity, c.removed));
    engine.prefs().SetInt(game::keys::kHelpDismissed, 1);
    engine.prefs().SetString(game::keys::kLevel, scenes::kCityLevel);
    engine.prefs().SetString(game::keys::kMode, game::keys::kModeCity);
    // The splash loads the garage, the loading scene the level named under "LVL".
    engine.scenes().LoadNow(garage ? scenes::kSplash : scenes::kLoading);
  }
  // Frames until the scene is neither the splash nor the loading scene; at most 8 s.
  void RunPastTheLoad() {
    for (int i = 0; i < 8 * 60; ++i) {
      engine.Frame(1.0 / 60);
      const std::string& name = engine.scene()->name();
      if (name != scenes::kSplash && name != scenes::kLoading) return;
    }
  }
  static void DeclareCity(engine::SceneRecipe& recipe) { scenes::DeclareCityLevel(recipe); }
  engine::Engine engine;
};

void ExpectEach(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " without " + c.removed);
    testing_support::LogCapture logs;
    LoadFailureRun run(c);
    run.RunPastTheLoad();
    engine::Scene& shown = *run.engine.scene();
    if (std::string(c.removed).empty()) {
      EXPECT_EQ(shown.name(), c.scene);
      EXPECT_FALSE(logs.Contains("cannot load scene")) << logs.last();
      EXPECT_NE(shown.FindWithTag("_PLAYER"), nullptr) << "the car stands in the scene";
      continue;
    }
    ASSERT_EQ(shown.name(), engine::SceneManager::kLoadErrorScene);
    const std::string line = std::string("cannot load scene \"") + c.scene + "\": " + c.missed;
    EXPECT_TRUE(logs.Contains(line)) << (logs.size() ? logs.last() : std::string("nothing logged"));
    // The player reads the same words, and nothing of the broken scene runs.
    auto texts = shown.FindComponents<engine::Text>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, line);
    EXPECT_EQ(shown.FindWithTag("_PLAYER"), nullptr);
    EXPECT_EQ(shown.Objects().size(), 2u) << "the message and its screen";
  }
}

TEST(LoadFailure, AGarageStageThatMissesAnObjectFailsTheGarageWithItsPath) {
  ExpectEach({
      {scenes::kGarage, "", ""},
      {scenes::kGarage, "HOME_UI", "no object \"HOME_UI\""},
      {scenes::kGarage, "Toast", "no object \"Toast\""},
  });
}

TEST(LoadFailure, ACityStageThatMissesAnObjectFailsTheLevelWithItsPath) {
  ExpectEach({
      {scenes::kCityLevel, "", ""},
      {scenes::kCityLevel, "FuelStation2", "no object \"FuelStation2\""},
      {scenes::kCityLevel, "Traffics/Road2", "no object \"Traffics/Road2\""},
      {scenes::kCityLevel, "Velkor", "no object \"Velkor\""},
  });
}

}  // namespace
