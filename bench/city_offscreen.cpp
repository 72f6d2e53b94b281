// Frames of the city drawn offscreen at 1280 x 720 (Mesa's software renderer here), from
// its street viewpoint at each quality level, the player's car at the city spawn in view
// and the traffic out; and the city's loading stages on their own.
#include <benchmark/benchmark.h>

#include "offscreen_bench.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/scene.h"
#include "scenes/city/city_stages.h"

namespace {

void BM_CityStreetOffscreenFrame(benchmark::State& state) {
  auto game = bench::StartOffscreenOrSkip(state);
  if (!game) return;
  engine::Engine& engine = *game;
  bench::OpenFreeDrive(engine, static_cast<int>(state.range(0)));
  engine::Scene& scene = *engine.scene();
  // The level's camera follows the car; a camera like it stands at the viewpoint instead.
  auto* level = scene.Find("LevelCamera")->GetComponent<engine::Camera>();
  level->enabled = false;
  auto& camera = scene.CreateObject("Viewer").AddComponent<engine::Camera>();
  camera.farClip = level->farClip;
  camera.fieldOfView = level->fieldOfView;
  engine::GameObject* view = scene.Find("Viewpoints/StreetView");
  camera.gameObject().SetPosition(view->position());
  camera.gameObject().SetRotation(view->rotation());
  for (int i = 0; i < 5; ++i) engine.Frame(1.0 / 60);
  for (auto _ : state) engine.Frame(1.0 / 60);
  bench::CountFrames(state, engine);
}
BENCHMARK(BM_CityStreetOffscreenFrame)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CityLoadingStages(benchmark::State& state) {
  engine::Engine engine(std::make_unique<engine::HeadlessPlatform>(), nullptr, 1);
  for (auto _ : state) {
    engine::Scene scene(engine, "City");
    engine::SceneRecipe recipe;
    scenes::AddCityStages(recipe, scenes::city::CityCompanies());
    for (const auto& stage : recipe.stages()) stage(scene);
    benchmark::DoNotOptimize(scene.Find("City"));
  }
}
BENCHMARK(BM_CityLoadingStages)->Unit(benchmark::kMillisecond);

}  // namespace
