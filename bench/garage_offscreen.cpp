// Frames of the garage home page drawn offscreen at 1280 x 720 (Mesa's software
// renderer here; a phone's GPU does far better).
#include <benchmark/benchmark.h>

#include "app/offscreen_game.h"
#include "engine/engine.h"
#include "scenes/scene_names.h"

namespace {

void BM_GarageOffscreenFrame(benchmark::State& state) {
  std::string error;
  auto game = app::StartOffscreenGame(&error);
  if (!game) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::Engine& engine = *game;
  engine.prefs().SetInt("Help", 1);
  engine.scenes().LoadNow(scenes::kGarage);
  for (int i = 0; i < 5; ++i) engine.Frame(1.0 / 60);
  for (auto _ : state) engine.Frame(1.0 / 60);
  auto stats = engine.platform().renderStats();
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["triangles"] = static_cast<double>(stats.triangles);
}
BENCHMARK(BM_GarageOffscreenFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
