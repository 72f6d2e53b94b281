// What recording a run costs per frame, and what one `hash` of the run costs.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/input_tape.h"
#include "app/run_hash.h"
#include "engine/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene.h"

namespace {

// A driving frame's input: steering and pedals, a key held, one finger on the screen.
engine::Input DrivingInput() {
  engine::Input input;
  input.SetAxis("Horizontal", -0.35f);
  input.SetAxis("Vertical", 1);
  input.SetAxis("Mouse X", 2.5f);
  input.SetAxis("Mouse Y", -1);
  input.SetKey("w", true);
  input.SetKey("left", true);
  input.SetTouch(1, {900, 600}, engine::TouchPhase::Moved);
  return input;
}

void BM_RecordDrivingFrame(benchmark::State& state) {
  auto path = std::filesystem::temp_directory_path() / "kamion-bench.tape";
  std::string error;
  auto recorder = app::InputRecorder::Open(path.string(), {1, 1.0 / 60, 0}, error);
  if (!recorder) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::Input input = DrivingInput();
  for (auto _ : state) recorder->Record(input, 1.0 / 60);
  std::filesystem::remove(path);
}
BENCHMARK(BM_RecordDrivingFrame);

void BM_ReplayLoad(benchmark::State& state) {
  auto path = std::filesystem::temp_directory_path() / "kamion-bench-load.tape";
  std::string error;
  {
    auto recorder = app::InputRecorder::Open(path.string(), {1, 1.0 / 60, 0}, error);
    engine::Input input = DrivingInput();
    for (int i = 0; i < 1800; ++i) recorder->Record(input, 1.0 / 60);  // 30 s at 60 frames a second
  }
  for (auto _ : state) benchmark::DoNotOptimize(app::InputReplay::Load(path.string(), error));
  std::filesystem::remove(path);
}
BENCHMARK(BM_ReplayLoad)->Unit(benchmark::kMillisecond);

// One hash of a scene with N bodies and a store of 40 entries.
void BM_HashRun(benchmark::State& state) {
  engine::Engine engine(std::make_unique<engine::HeadlessPlatform>(), nullptr, 1);
  const int bodies = static_cast<int>(state.range(0));
  engine.scenes().Register("Bodies", [bodies](engine::SceneRecipe& r) {
    r.AddStage([bodies](engine::Scene& s) {
      for (int i = 0; i < 2000; ++i) s.CreateObject("Static");
      for (int i = 0; i < bodies; ++i) {
        auto& o = s.CreateObject("Body");
        o.SetPosition({static_cast<float>(i), 1, 0});
        o.AddComponent<engine::Rigidbody>().useGravity = false;
      }
    });
  });
  engine.scenes().LoadNow("Bodies");
  engine.Frame(1.0 / 60);
  for (int i = 0; i < 40; ++i) engine.prefs().SetInt("KEY" + std::to_string(i), i);
  for (auto _ : state) benchmark::DoNotOptimize(app::HashRun(engine));
}
BENCHMARK(BM_HashRun)->Arg(1)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
