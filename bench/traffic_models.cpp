// Making each traffic model's meshes (what the city's load does for the town's cars
// before the drive): a loading frame must stay under 50 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/engine.h"
#include "engine/platform.h"
#include "scenes/content/car_model.h"

namespace {

void BM_PrepareTrafficModel(benchmark::State& state) {
  const content::CarLook look = content::TrafficLooks()[static_cast<std::size_t>(state.range(0))];
  for (auto _ : state) {
    engine::Engine e(std::make_unique<engine::HeadlessPlatform>(), nullptr, 1);
    content::PrepareCarModel(e, look);
  }
  state.SetLabel(look.displayName);
}
BENCHMARK(BM_PrepareTrafficModel)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
