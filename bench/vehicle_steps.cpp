// Physics steps of N driven cars on a flat road: the car controllers, their wheels
// and the solver, one step a frame. The cost per car should stay flat as N grows.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/scene.h"
#include "kits/vehicle/car_controller.h"
#include "kits/vehicle/vehicle_builder.h"

namespace {

void BuildCars(engine::Scene& scene, int count) {
  auto& ground = scene.CreateObject("Ground");
  auto& road = ground.AddComponent<engine::MeshCollider>();
  const float h = 3000;
  road.vertices = {{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}};
  road.indices = {0, 1, 2, 0, 2, 3};
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  for (int i = 0; i < count; ++i) {
    auto& root = scene.CreateObject("Car");
    root.SetLocalPosition({(i % side) * 8.0f, 0.1f, (i / side) * 12.0f});
    std::vector<vehicle::WheelMount> mounts;
    for (auto [x, z] : {std::pair{-0.8f, 1.3f}, {0.8f, 1.3f}, {-0.8f, -1.3f}, {0.8f, -1.3f}}) {
      auto& w = scene.CreateObject("Wheel", &root);
      w.SetLocalPosition({x, 0.34f, z});
      mounts.push_back({&w, z > 0, 0.34f});
    }
    auto& car = vehicle::MakeDrivable(scene, root, vehicle::HandlingByName("Hatch"), {1.8f, 1.4f, 4.2f}, mounts);
    car.externalController = true;
    car.inputs.throttle = 0.3f;
    car.inputs.steer = (i % 3 - 1) * 0.2f;
  }
}

void BM_VehiclePhysicsStep(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::Engine engine(std::make_unique<engine::HeadlessPlatform>(), nullptr, 1);
  engine.scenes().Register("Cars", [count](engine::SceneRecipe& r) {
    r.AddStage([count](engine::Scene& scene) { BuildCars(scene, count); });
  });
  engine.scenes().LoadNow("Cars");
  for (int i = 0; i < 100; ++i) engine.Frame(engine::Time::kFixedStep);
  for (auto _ : state) engine.Frame(engine::Time::kFixedStep);
  // Seconds per car and step: the time column divided by N.
  state.counters["per_car"] = benchmark::Counter(static_cast<double>(count),
                                                 benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_VehiclePhysicsStep)->Arg(1)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
