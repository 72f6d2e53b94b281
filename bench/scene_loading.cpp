// Loading the garage and the city as the game does: from the splash (the garage's first
// load) or the loading scene (the city in each mode, and the garage after a drive), one
// stage a frame with activation allowed, to the first frame of the new scene. Reports
// the whole load's time, the longest single frame in it (the one a player sees as a
// hitch) over every round and in the first (cold) one, headless and offscreen (drawn with
// the software renderer, where a new scene's meshes and textures also go to the GPU).
//   build/bench/bench_scene_loading   (the longest frame should stay under 50 ms)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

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

// What a load starts from and goes to: the garage behind the splash (the game's start)
// or behind the loading scene (back from a drive: the garage and the city were loaded
// before), the city in one of its modes behind the loading scene.
struct Trip {
  const char* target;
  const char* mode;
  bool afterDrive;
};
constexpr Trip kGarageFirst{scenes::kGarage, game::keys::kModeCity, false};
constexpr Trip kGarageAfterDrive{scenes::kGarage, game::keys::kModeCity, true};
constexpr Trip kFreeDrive{scenes::kCityLevel, game::keys::kModeCity, false};
constexpr Trip kDrift{scenes::kCityLevel, game::keys::kModeDrift, false};
constexpr Trip kRamp{scenes::kCityLevel, game::keys::kModeRamp, false};

void Prepare(engine::Engine& engine, const Trip& trip) {
  engine.prefs().SetInt("Help", 1);  // no help panel over the garage
  engine.prefs().SetString(game::keys::kMode, trip.mode);
  if (trip.afterDrive) {  // the garage, then a drive in the city
    for (const char* scene : {scenes::kGarage, scenes::kCityLevel}) {
      engine.scenes().LoadNow(scene);
      engine.Frame(1.0 / 60);
    }
  }
  const bool garage = std::string(trip.target) == scenes::kGarage;
  engine.scenes().LoadNow(garage && !trip.afterDrive ? scenes::kSplash : scenes::kLoading);
  engine.Frame(1.0 / 60);
}

struct Rounds {
  double total = 0, longestFrame = 0, firstLongestFrame = 0;
  int count = 0;
  void Add(const LoadTimes& t) {
    if (count++ == 0) firstLongestFrame = t.longestFrame;
    total += t.total;
    longestFrame = std::max(longestFrame, t.longestFrame);
  }
  void Report(benchmark::State& state) const {
    state.counters["load_ms"] = count ? total / count : 0;
    state.counters["longest_frame_ms"] = longestFrame;
    state.counters["first_round_longest_ms"] = firstLongestFrame;
  }
};

// Every round in a fresh engine: each load is the run's first, with nothing shared made.
void BM_SceneLoadHeadless(benchmark::State& state, Trip trip) {
  Rounds rounds;
  for (auto _ : state) {
    engine::Engine engine(std::make_unique<engine::HeadlessPlatform>(), nullptr, 1);
    scenes::RegisterAll(engine.scenes());
    Prepare(engine, trip);
    rounds.Add(Load(engine, trip.target));
  }
  rounds.Report(state);
}

// One game for every round, as a player's run: the first round is the cold load.
void BM_SceneLoadOffscreen(benchmark::State& state, Trip trip) {
  auto game = bench::StartOffscreenOrSkip(state);
  if (!game) return;
  engine::Engine& engine = *game;
  Rounds rounds;
  for (auto _ : state) {
    Prepare(engine, trip);
    rounds.Add(Load(engine, trip.target));
  }
  rounds.Report(state);
}

#define LOAD_BENCHMARKS(name, trip)                                                                              \
  BENCHMARK_CAPTURE(BM_SceneLoadHeadless, name, trip)->Unit(benchmark::kMillisecond)->Iterations(5);            \
  BENCHMARK_CAPTURE(BM_SceneLoadOffscreen, name, trip)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()
LOAD_BENCHMARKS(garage, kGarageFirst);
LOAD_BENCHMARKS(garage_after_drive, kGarageAfterDrive);
LOAD_BENCHMARKS(city_free_drive, kFreeDrive);
LOAD_BENCHMARKS(city_drift, kDrift);
LOAD_BENCHMARKS(city_ramp, kRamp);

}  // namespace
