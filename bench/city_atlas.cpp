// Painting the city's atlas (its facades, palette, signs and tiles), which the city's
// first loading stage does: a frame behind the loading bar must stay under 50 ms.
#include <benchmark/benchmark.h>

#include "scenes/city/city_atlas.h"

namespace {

void BM_PaintCityAtlas(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(scenes::city::PaintCityAtlas());
}
BENCHMARK(BM_PaintCityAtlas)->Unit(benchmark::kMillisecond);

}  // namespace
