#pragma once
// What the offscreen benchmarks share: the whole game started offscreen (or the
// benchmark skipped with the reason), free drive opened, and a drawn frame's counters.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/offscreen_game.h"
#include "engine/engine.h"
#include "game/save/save_keys.h"
#include "scenes/scene_names.h"

namespace bench {

inline std::unique_ptr<engine::Engine> StartOffscreenOrSkip(benchmark::State& state) {
  std::string error;
  auto game = app::StartOffscreenGame(&error);
  if (!game) state.SkipWithError(error.c_str());
  return game;
}

// Free drive at a quality level, as the start page stores it, one frame played.
inline void OpenFreeDrive(engine::Engine& engine, int qualityLevel) {
  engine.renderSettings().qualityLevel = qualityLevel;
  engine.prefs().SetString(game::keys::kMode, game::keys::kModeCity);
  engine.scenes().LoadNow(scenes::kCityLevel);
  engine.Frame(1.0 / 60);
}

// Frames per second over the timed loop, and the last frame's draw calls and triangles.
inline void CountFrames(benchmark::State& state, engine::Engine& engine) {
  const engine::RenderStats stats = engine.platform().renderStats();
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["triangles"] = static_cast<double>(stats.triangles);
}

}  // namespace bench
