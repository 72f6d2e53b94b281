// The end-of-frame Flush the game runs every frame: most frames change nothing, some a
// setting or two, a few (leaving a menu, finishing a delivery) around ten.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/pref_store.h"

namespace {
namespace fs = std::filesystem;

void BM_EndOfFrameFlush(benchmark::State& state) {
  const auto changed = static_cast<std::size_t>(state.range(0));
  const fs::path dir = fs::temp_directory_path() / ("kamion-bench-flush-" + std::to_string(getpid()));
  fs::remove_all(dir);
  {
    auto store = engine::PrefStore::Open(dir / "prefs.db");
    // A store the size of a player's settings after some hours of play.
    for (int i = 0; i < 200; ++i) store->SetInt("setting." + std::to_string(i), i);
    store->SetString("driver.name", "Darya");
    store->Flush();

    std::vector<std::string> keys;
    for (std::size_t i = 0; i < changed; ++i) keys.push_back("stats.counter." + std::to_string(i));
    int32_t frame = 0;
    for (auto _ : state) {
      ++frame;
      for (const std::string& key : keys) store->SetInt(key, frame);
      store->Flush();
    }
    if (store->pendingChanges() != 0) state.SkipWithError("flush left changes pending");
  }
  if (changed > 0) state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * changed));
  fs::remove_all(dir);
}
BENCHMARK(BM_EndOfFrameFlush)->ArgName("changed")->Arg(0)->Arg(1)->Arg(10);

}  // namespace
