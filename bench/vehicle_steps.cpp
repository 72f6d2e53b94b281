// Physics steps of N driven cars on a flat road: the car controllers, their wheels
// and the solver, one step a frame. The cost per car should stay flat as N grows.
#include <benchmark/benchmark.h>

#include "car_grid.h"
#include "engine/engine.h"
#include "engine/scene.h"

namespace {

void BuildCars(engine::Scene& scene, int count) {
  bench_support::MakeFlatRoad(scene);
  for (int i = 0; i < count; ++i) {
    auto& car = bench_support::MakeGridCar(scene, i, count, {8, 12}, "Hatch");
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
