// Building all the game's music and its click from scratch, as the first scene load
// does: it must stay well under 100 ms on one core.
#include <benchmark/benchmark.h>

#include "scenes/content/music.h"

namespace {

void BM_SynthesiseAllMusic(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(content::BuildTitleMusic());
    for (int i = 0; i < content::kRadioTrackCount; ++i) benchmark::DoNotOptimize(content::BuildRadioTrack(i));
    benchmark::DoNotOptimize(content::BuildClickSound());
  }
}
BENCHMARK(BM_SynthesiseAllMusic)->Unit(benchmark::kMillisecond);

void BM_SynthesiseTitleMusic(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(content::BuildTitleMusic());
}
BENCHMARK(BM_SynthesiseTitleMusic)->Unit(benchmark::kMillisecond);

}  // namespace
