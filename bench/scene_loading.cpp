// Loading the garage and the city as the game does: from the splash (for the garage) or
// the loading scene (for the city), one stage a frame with activation allowed, to the
// first frame of the new scene. Reports the whole load's time and the longest single
// frame in it (the one a player sees as a hitch), headless and offscreen (drawn with
// the software renderer, where a new scene's meshes and textures also go to the GPU).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/engine.h"
#include "engine/scene.h"
#include "game/save/save_keys.h"
#include "offscreen_bench.h"
#include "scenes/scene_catalog.h"
#include "scenes/scene_names.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct LoadTimes {
  double total = 0, longestFrame = 0;
};

// Loads `scene` behind the scene already current and plays one frame in it.
LoadTimes Load(engine::Engine& engine, const char* scene) {
  LoadTimes times;
  const Clock::time_point start = Clock::now();
  auto load = engine.scenes().LoadAsync(scene);
  load->allowSceneActivation = true;
  for (int frame = 0; frame < 400; ++frame) {
    const Clock::time_point begin = Clock::now();
    const bool switched = load->isDone();
    engine.Frame(1.0 / 60);
    times.longestFrame = std::max(times.longestFrame, MillisecondsSince(begin));
    if (switched) break;  // that was the new scene's first frame
  }
  times.total = MillisecondsSince(start);
  return times;
}

void Report(benchmark::State& state, const LoadTimes& sum) {
  const double n = static_cast<double>(state.iterations());
  state.counters["load_ms"] = sum.total / n;
  state.counters["longest_frame_ms"] = sum.longestFrame / n;
}

void Prepare(engine::Engine& engine, const char* target) {
  engine.prefs().SetInt("Help", 1);  // no help panel over the garage
  engine.prefs().SetString(game::keys::kMode, game::keys::kModeCity);
  // The city loads behind the loading scene, the garage behind the splash.
  engine.scenes().LoadNow(std::string(target) == scenes::kGarage ? scenes::kSplash : scenes::kLoading);
  engine.Frame(1.0 / 60);
}

void BM_SceneLoadHeadless(benchmark::State& state, const char* target) {
  LoadTimes sum;
  for (auto _ : state) {
    engine::Engine engine(std::make_unique<engine::HeadlessPlatform>(), nullptr, 1);
    scenes::RegisterAll(engine.scenes());
    Prepare(engine, target);
    const LoadTimes t = Load(engine, target);
    sum.total += t.total;
    sum.longestFrame += t.longestFrame;
  }
  Report(state, sum);
}
BENCHMARK_CAPTURE(BM_SceneLoadHeadless, garage, scenes::kGarage)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_SceneLoadHeadless, city, scenes::kCityLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SceneLoadOffscreen(benchmark::State& state, const char* target) {
  auto game = bench::StartOffscreenOrSkip(state);
  if (!game) return;
  engine::Engine& engine = *game;
  LoadTimes sum;
  for (auto _ : state) {
    Prepare(engine, target);
    const LoadTimes t = Load(engine, target);
    sum.total += t.total;
    sum.longestFrame += t.longestFrame;
  }
  Report(state, sum);
}
BENCHMARK_CAPTURE(BM_SceneLoadOffscreen, garage, scenes::kGarage)
    ->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK_CAPTURE(BM_SceneLoadOffscreen, city, scenes::kCityLevel)
    ->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
