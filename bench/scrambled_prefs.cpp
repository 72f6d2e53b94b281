// LoadString / SaveString of short texts against a bare hash-map lookup of the same
// key, and the headless frame of the garage scene.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>

#include "engine/engine.h"
#include "engine/scene.h"
#include "game/save/scrambled_prefs.h"

namespace {

struct StoreScene {
  StoreScene() : engine(std::make_unique<engine::HeadlessPlatform>(), nullptr, 1) {
    engine.scenes().Register("Bench", [this](engine::SceneRecipe& r) {
      r.AddStage([this](engine::Scene& s) { prefs = &s.CreateObject("SaveStore").AddComponent<game::ScrambledPrefs>(); });
    });
    engine.scenes().LoadNow("Bench");
    // A store of the size a player's save reaches.
    for (int i = 0; i < 300; ++i) prefs->SaveInt("SELECTROOF_" + std::to_string(i), i);
    prefs->SaveString("REKT", "1234567");
    engine.prefs().Flush();
  }
  engine::Engine engine;
  game::ScrambledPrefs* prefs = nullptr;
};

void BM_LoadString(benchmark::State& state) {
  StoreScene s;
  const std::string key = "REKT";
  for (auto _ : state) benchmark::DoNotOptimize(s.prefs->LoadString(key));
}
BENCHMARK(BM_LoadString);

void BM_SaveString(benchmark::State& state) {
  StoreScene s;
  const std::string key = "REKT";
  const std::string value = "1234567";
  for (auto _ : state) s.prefs->SaveString(key, value);  // unchanged value: no write is queued
}
BENCHMARK(BM_SaveString);

void BM_HashMapLookup(benchmark::State& state) {
  std::unordered_map<std::string, std::string> map;
  for (int i = 0; i < 300; ++i) map["SELECTROOF_" + std::to_string(i)] = std::to_string(i);
  map["REKT"] = "1234567";
  const std::string key = "REKT";
  for (auto _ : state) benchmark::DoNotOptimize(map.find(key)->second);
}
BENCHMARK(BM_HashMapLookup);

}  // namespace
