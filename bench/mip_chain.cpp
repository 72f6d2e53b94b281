// Averaging a texture's smaller levels on the CPU, which the upload of the city's atlas
// (1024 x 2048) does in a frame behind the loading bar: that frame must stay under 50 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/render/mip_chain.h"

namespace {

void BM_MipChain(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  std::vector<uint8_t> image(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 37 + i / 4096);
  for (auto _ : state) benchmark::DoNotOptimize(engine::MakeMipChain(image.data(), width, height));
}
BENCHMARK(BM_MipChain)->Args({1024, 2048})->Args({1000, 600})->Unit(benchmark::kMillisecond);

}  // namespace
