// Frames of the garage home page drawn offscreen at 1280 x 720 (Mesa's software
// renderer here; a phone's GPU does far better).
#include <benchmark/benchmark.h>

#include "offscreen_bench.h"
#include "engine/engine.h"
#include "scenes/scene_names.h"

namespace {

void BM_GarageOffscreenFrame(benchmark::State& state) {
  auto game = bench::StartOffscreenOrSkip(state);
  if (!game) return;
  engine::Engine& engine = *game;
  engine.prefs().SetInt("Help", 1);
  engine.scenes().LoadNow(scenes::kGarage);
  for (int i = 0; i < 5; ++i) engine.Frame(1.0 / 60);
  for (auto _ : state) engine.Frame(1.0 / 60);
  bench::CountFrames(state, engine);
}
BENCHMARK(BM_GarageOffscreenFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
