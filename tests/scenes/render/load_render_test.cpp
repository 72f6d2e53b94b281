// The garage and the city loaded offscreen as a player gets them, behind the splash's or
// the loading scene's bar: what the new scene shows goes to the GPU behind the bar, so
// its first frame puts no mesh there and at most the one texture its components choose
// as they start (the selected car's logo).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "game/save/save_keys.h"
#include "scenes/render/offscreen_game.h"
#include "scenes/scene_names.h"

namespace {

struct FirstFrame {
  engine::RenderStats stats;
  bool switched = false;
};

// Loads `target` behind `behind` and plays up to the new scene's first frame.
FirstFrame LoadBehind(engine::Engine& game, const char* behind, const char* target) {
  game.scenes().LoadNow(behind);
  game.Frame(1.0 / 60);
  auto load = game.scenes().LoadAsync(target);
  load->allowSceneActivation = true;
  FirstFrame first;
  for (int frame = 0; frame < 400 && !first.switched; ++frame) {
    game.Frame(1.0 / 60);
    first.switched = load->isDone();  // this frame switched and drew the new scene
  }
  first.stats = game.platform().renderStats();
  return first;
}

TEST(LoadRender, ANewSceneDrawsItsFirstFrameWithWhatWentToTheGpuBehindTheBar) {
  std::unique_ptr<engine::Engine> game;
  START_OFFSCREEN_GAME_OR_SKIP(game);
  game->prefs().SetInt("Help", 1);
  struct Trip {
    const char* name;
    const char* behind;
    const char* target;
    const char* mode;
  };
  const Trip trips[] = {
      {"the garage at the start", scenes::kSplash, scenes::kGarage, game::keys::kModeCity},
      {"free drive", scenes::kLoading, scenes::kCityLevel, game::keys::kModeCity},
      {"the garage after a drive", scenes::kLoading, scenes::kGarage, game::keys::kModeCity},
      {"drift", scenes::kLoading, scenes::kCityLevel, game::keys::kModeDrift},
      {"ramp", scenes::kLoading, scenes::kCityLevel, game::keys::kModeRamp},
  };
  for (const Trip& trip : trips) {
    SCOPED_TRACE(trip.name);
    game->prefs().SetString(game::keys::kMode, trip.mode);
    const FirstFrame first = LoadBehind(*game, trip.behind, trip.target);
    ASSERT_TRUE(first.switched);
    EXPECT_EQ(game->scene()->name(), trip.target);
    EXPECT_GT(first.stats.drawCalls, 0);
    EXPECT_EQ(first.stats.meshUploads, 0);
    EXPECT_LE(first.stats.textureUploads, 1);
  }
}

}  // namespace
