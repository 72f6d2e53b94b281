// Headless frames of driving among traffic.
// - Free drive in the city with "Traffic" 4 (both roads): a whole frame of one physics
//   step, and the same frame split into its physics step (the car and AI components'
//   physics step and the solver) and everything else.
// - N computer-driven cars, each going round a loop of its own on open ground: the
//   frame's cost should grow linearly with N.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene.h"
#include "game/save/save_keys.h"
#include "kits/ai/ai_control.h"
#include "kits/ai/path_node.h"
#include "scenes/content/car_model.h"
#include "scenes/drivable_car.h"
#include "scenes/scene_catalog.h"
#include "scenes/scene_names.h"

namespace {

constexpr double kStep = engine::Time::kFixedStep;  // one physics step a frame

void OpenFreeDrive(engine::Engine& engine) {
  scenes::RegisterAll(engine.scenes());
  engine.prefs().SetString(game::keys::kMode, game::keys::kModeCity);
  engine.prefs().SetInt(game::keys::kTraffic, 4);
  engine.scenes().LoadNow(scenes::kCityLevel);
  for (int i = 0; i < 400; ++i) engine.Frame(kStep);  // past the traffic's start delay, cars rolling
}

void BM_FreeDriveFrame(benchmark::State& state) {
  engine::Engine engine(std::make_unique<engine::HeadlessPlatform>(), nullptr, 1);
  OpenFreeDrive(engine);
  for (auto _ : state) engine.Frame(kStep);
}
BENCHMARK(BM_FreeDriveFrame)->Unit(benchmark::kMicrosecond);

// The same frame taken apart: its physics step (the components' physics step and the
// solver), then the rest of the frame with no time left for another step. Both halves
// run every iteration, so the traffic drives as in the game.
void BM_FreeDriveFrameTakenApart(benchmark::State& state) {
  engine::Engine engine(std::make_unique<engine::HeadlessPlatform>(), nullptr, 1);
  OpenFreeDrive(engine);
  engine::Scene& scene = *engine.scene();
  engine::PhysicsWorld& world = scene.physics();
  using Clock = std::chrono::steady_clock;
  Clock::duration physics{}, rest{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    scene.RunPhysicsStep();
    world.Step(static_cast<float>(kStep));
    const auto t1 = Clock::now();
    engine.Frame(0);
    rest += Clock::now() - t1;
    physics += t1 - t0;
  }
  const double n = static_cast<double>(state.iterations());
  const double physicsUs = std::chrono::duration<double, std::micro>(physics).count() / n;
  const double restUs = std::chrono::duration<double, std::micro>(rest).count() / n;
  state.counters["physics_us"] = physicsUs;
  state.counters["rest_us"] = restUs;
  state.counters["rest_percent"] = 100 * restUs / physicsUs;
}
BENCHMARK(BM_FreeDriveFrameTakenApart)->Unit(benchmark::kMicrosecond);

// A loop of nodes round `centre`, run anticlockwise seen from above.
ai::PathNode& BuildLoop(engine::Scene& scene, engine::Vec3 centre, float radius) {
  constexpr int kNodes = 16;
  std::vector<ai::PathNode*> nodes;
  for (int i = 0; i < kNodes; ++i) {
    const float a = 2 * 3.14159265f * static_cast<float>(i) / kNodes;
    auto& node = scene.CreateObject("Node");
    node.SetPosition(centre + engine::Vec3{radius * std::cos(a), 0, radius * std::sin(a)});
    // Facing along the loop: the tangent of the circle.
    node.SetRotation(engine::Quat::Euler({0, -a * 57.29578f, 0}));
    nodes.push_back(&node.AddComponent<ai::PathNode>());
  }
  for (int i = 0; i < kNodes; ++i) {
    nodes[i]->nextNode = nodes[(i + 1) % kNodes];
    nodes[i]->previousNode = nodes[(i + kNodes - 1) % kNodes];
  }
  return *nodes.front();
}

void BuildTrafficField(engine::Scene& scene, int count) {
  auto& ground = scene.CreateObject("Ground");
  auto& floor = ground.AddComponent<engine::MeshCollider>();
  const float h = 4000;
  floor.vertices = {{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}};
  floor.indices = {0, 1, 2, 0, 2, 3};
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  for (int i = 0; i < count; ++i) {
    ai::PathNode& first = BuildLoop(scene, {(i % side) * 90.0f, 0, (i / side) * 90.0f}, 30);
    auto& spawner = scene.CreateObject("AIControl");
    auto& control = spawner.AddComponent<ai::AIControl>();
    control.cars = {[](engine::Scene& s) -> engine::GameObject& {
      return scenes::BuildAICar(s, content::SedanLook());
    }};
    control.startPoint = &first.gameObject();
    control.firstNode = &first;
  }
}

void BM_FrameWithAICars(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::Engine engine(std::make_unique<engine::HeadlessPlatform>(), nullptr, 1);
  engine.scenes().Register("Traffic", [count](engine::SceneRecipe& r) {
    r.AddStage([count](engine::Scene& scene) { BuildTrafficField(scene, count); });
  });
  engine.scenes().LoadNow("Traffic");
  for (int i = 0; i < 400; ++i) engine.Frame(kStep);  // past the start delay, every car on its way
  for (auto _ : state) engine.Frame(kStep);
  // Seconds per car and frame: the time column divided by N.
  state.counters["per_car"] = benchmark::Counter(static_cast<double>(count),
                                                 benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithAICars)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
