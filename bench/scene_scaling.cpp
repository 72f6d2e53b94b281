// Headless frames of a town's worth of static scenery with 200 moving bodies in it,
// against the same 200 bodies alone (goal: at most twice the cost). Each frame is one
// 0.02 s physics step, the frame and late steps, sound, the UI and the draw list culled
// for one camera. The scenery: boxes on a grid 4 m apart in 8 paints, marked static.
// The bodies: kinematic boxes in the scene's physics world, driven round a circle.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"
#include "scenes/content/meshes.h"

namespace {

// Drives its object round a circle, one physics step at a time, as a car would move.
class Circler : public engine::Component {
 public:
  explicit Circler(float phase) : phase_(phase) {}

 protected:
  void OnPhysicsStep() override {
    phase_ += 0.01f;
    gameObject().SetLocalPosition({std::cos(phase_) * 60, 0.5f, std::sin(phase_) * 60 + 80});
    gameObject().SetLocalEulerAngles({0, phase_ * 57.3f, 0});
  }

 private:
  float phase_;
};

void BuildTown(engine::Scene& s, int staticCount) {
  auto& eye = s.CreateObject("Camera");
  eye.SetLocalPosition({0, 30, -40});
  eye.SetLocalEulerAngles({25, 0, 0});
  eye.AddComponent<engine::Camera>().farClip = 400;
  auto& sun = s.CreateObject("Sun");
  sun.SetLocalEulerAngles({50, 30, 0});
  sun.AddComponent<engine::Light>();

  std::vector<std::shared_ptr<engine::Material>> paints;
  for (int m = 0; m < 8; ++m) {
    auto paint = std::make_shared<engine::Material>();
    paint->color = engine::Color{0.3f + 0.08f * m, 0.45f, 0.6f - 0.05f * m, 1};
    paints.push_back(paint);
  }
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(staticCount))));
  for (int i = 0; i < staticCount; ++i) {
    auto& o = s.CreateObject("Block");
    o.SetStatic(true);
    o.SetLocalPosition({static_cast<float>(i % side - side / 2) * 4, 1, static_cast<float>(i / side - side / 2) * 4});
    o.SetLocalScale({2, 2, 2});
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.mesh = content::SharedUnitBox();
    r.SetSharedMaterial(paints[i % paints.size()]);
  }
  for (int i = 0; i < 200; ++i) {
    auto& body = s.CreateObject("Body");
    body.AddComponent<Circler>(static_cast<float>(i) * 0.0314f);
    body.AddComponent<engine::Rigidbody>().kinematic = true;
    body.AddComponent<engine::BoxCollider>();
    auto& r = body.AddComponent<engine::MeshRenderer>();
    r.mesh = content::SharedUnitBox();
    r.material().color = engine::Color::Rgb(0xD04030);
  }
}

std::unique_ptr<engine::Engine> StartTown(int statics) {
  auto e = std::make_unique<engine::Engine>(std::make_unique<engine::HeadlessPlatform>(), nullptr, 1);
  e->scenes().Register("town", [statics](engine::SceneRecipe& r) {
    r.AddStage([statics](engine::Scene& s) { BuildTown(s, statics); });
  });
  e->scenes().LoadNow("town");
  for (int i = 0; i < 5; ++i) e->Frame(engine::Time::kFixedStep);
  return e;
}

void BM_SceneFrame(benchmark::State& state) {
  auto town = StartTown(static_cast<int>(state.range(0)));
  engine::Engine& e = *town;
  for (auto _ : state) e.Frame(engine::Time::kFixedStep);
  const auto& view = e.drawList().cameras.at(0).visible;
  state.counters["moving_in_view"] = static_cast<double>(view.items.size());
  state.counters["static_batches_in_view"] = static_cast<double>(view.staticBatches.size() + view.coarseStaticBatches.size());
}
BENCHMARK(BM_SceneFrame)->Arg(0)->Arg(20000)->Arg(100000)->ArgName("static")->Unit(benchmark::kMicrosecond);

// The price of breaking the static promise: one static block moves every frame, so the
// batches are remade each frame.
void BM_FrameWithAStaticObjectMoving(benchmark::State& state) {
  auto town = StartTown(static_cast<int>(state.range(0)));
  engine::Engine& e = *town;
  engine::GameObject* block = e.scene()->Find("Block");
  float x = 0;
  for (auto _ : state) {
    block->SetLocalPosition({x += 0.01f, 1, 0});
    e.Frame(engine::Time::kFixedStep);
  }
}
BENCHMARK(BM_FrameWithAStaticObjectMoving)->Arg(20000)->ArgName("static")->Unit(benchmark::kMicrosecond);

}  // namespace
