// Headless frames of the garage scene: every component's frame step, sequences, the
// UI layout and the store flush, without drawing.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/scene.h"
#include "scenes/scene_catalog.h"
#include "scenes/scene_names.h"

namespace {

void BM_GarageHeadlessFrame(benchmark::State& state) {
  engine::Engine engine(std::make_unique<engine::HeadlessPlatform>(), nullptr, 1);
  scenes::RegisterAll(engine.scenes());
  engine.scenes().LoadNow(scenes::kGarage);
  for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 60);
  for (auto _ : state) engine.Frame(1.0 / 60);
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GarageHeadlessFrame);

}  // namespace
