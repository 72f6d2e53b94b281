// Frames of free drive at 1280 x 720 (Mesa's software renderer here) with the 3D view cut
// to a few centimetres and the corner map's camera off, so the driving HUD's panels,
// buttons and text are most of the work; argument 0 hides the HUD, and the difference is
// what the HUD's drawing costs a frame.
#include <benchmark/benchmark.h>

#include "offscreen_bench.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/scene.h"

namespace {

void BM_FreeDriveHudOffscreenFrame(benchmark::State& state) {
  auto game = bench::StartOffscreenOrSkip(state);
  if (!game) return;
  engine::Engine& engine = *game;
  bench::OpenFreeDrive(engine, 0);
  engine::Scene& scene = *engine.scene();
  engine::GameObject* levelCamera = scene.Find("LevelCamera");
  levelCamera->GetComponent<engine::Camera>()->enabled = false;
  auto& camera = scene.CreateObject("Viewer").AddComponent<engine::Camera>();
  camera.nearClip = 0.01f;
  camera.farClip = 0.02f;
  camera.gameObject().SetPosition(levelCamera->position());
  camera.gameObject().SetRotation(levelCamera->rotation());
  scene.Find("MinimapCamera")->GetComponent<engine::Camera>()->enabled = false;
  scene.Find("HUD")->SetActive(state.range(0) != 0);
  for (int i = 0; i < 5; ++i) engine.Frame(1.0 / 60);
  for (auto _ : state) engine.Frame(1.0 / 60);
  bench::CountFrames(state, engine);
}
BENCHMARK(BM_FreeDriveHudOffscreenFrame)->ArgName("hud")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
