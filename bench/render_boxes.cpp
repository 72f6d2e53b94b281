// Drawing a city's worth of boxes offscreen at 1280x720: 5,000 boxes sharing one mesh,
// in 10 materials, under a directional light. Reports the draw calls and triangles of a
// frame (goal: under 100 draw calls) and frames per second, for quality levels 0, 3 and 5,
// with the blocks moving (instances streamed each frame) or static (uploaded once).
// Mesa's software renderer (llvmpipe) draws here; a phone's GPU is another matter.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"
#include "engine/sdl/sdl_platform.h"
#include "scenes/content/meshes.h"

namespace {

void BuildCity(engine::Scene& s, bool staticBlocks) {
  auto& cam = s.CreateObject("Camera");
  cam.SetLocalPosition({0, 45, -40});
  cam.SetLocalEulerAngles({35, 0, 0});
  auto& camera = cam.AddComponent<engine::Camera>();
  camera.farClip = 600;
  camera.fieldOfView = 60;
  auto& sun = s.CreateObject("Sun");
  sun.SetLocalEulerAngles({50, 30, 0});
  sun.AddComponent<engine::Light>();

  auto& ground = s.CreateObject("Ground");
  auto& gr = ground.AddComponent<engine::MeshRenderer>();
  gr.mesh = content::Floor(600, 60);
  gr.material().color = engine::Color::Rgb(0x3A3F47);

  std::vector<std::shared_ptr<engine::Material>> materials;
  for (int m = 0; m < 10; ++m) {
    auto mat = std::make_shared<engine::Material>();
    mat->name = "Block" + std::to_string(m);
    mat->color = engine::Color{0.35f + 0.06f * m, 0.4f + 0.03f * (m % 4), 0.55f - 0.03f * m, 1};
    materials.push_back(mat);
  }
  // A 100 x 50 grid of blocks of varied heights, streets between them.
  for (int i = 0; i < 5000; ++i) {
    int gx = i % 100, gz = i / 100;
    auto& o = s.CreateObject("Block");
    o.SetStatic(staticBlocks);
    float h = 2.0f + static_cast<float>((gx * 7 + gz * 13) % 9) * 1.5f;
    o.SetLocalPosition({(gx - 50) * 6.0f, h / 2, gz * 6.0f});
    o.SetLocalScale({4, h, 4});
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.mesh = content::SharedUnitBox();
    r.SetSharedMaterial(materials[(gx + gz) % 10]);
  }
}

void BM_RenderBoxes(benchmark::State& state) {
  engine::SdlPlatformOptions options;
  options.offscreen = true;
  options.width = 1280;
  options.height = 720;
  std::string error;
  auto platform = engine::CreateSdlPlatform(options, &error);
  if (!platform) {
    state.SkipWithError(("no offscreen SDL platform: " + error).c_str());
    return;
  }
  engine::Engine e(std::move(platform), nullptr, 1);
  e.renderSettings().qualityLevel = static_cast<int>(state.range(0));
  const bool staticBlocks = state.range(1) != 0;
  e.scenes().Register("city", [staticBlocks](engine::SceneRecipe& r) {
    r.AddStage([staticBlocks](engine::Scene& s) { BuildCity(s, staticBlocks); });
  });
  e.scenes().LoadNow("city");
  e.Frame(1.0 / 60);  // loads the scene and uploads the mesh
  e.Frame(1.0 / 60);
  for (auto _ : state) {
    e.Frame(1.0 / 60);
    // Waits for the GPU, so the time is the whole frame's.
    std::vector<uint8_t> pixel;
    int w, h;
    engine::ReadLastFrame(e.platform(), &pixel, &w, &h);
  }
  auto stats = e.platform().renderStats();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["triangles"] = static_cast<double>(stats.triangles);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderBoxes)
    ->ArgsProduct({{0, 3, 5}, {0, 1}})
    ->ArgNames({"quality", "static"})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
