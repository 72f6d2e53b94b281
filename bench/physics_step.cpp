// Headless physics steps: trigger zones among many moving bodies, and cars on wheel
// colliders driving circles on a flat ground. Each frame runs exactly one physics step.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene.h"

namespace {
using engine::Vec3;

constexpr double kStep = engine::Time::kFixedStep;

class Bench {
 public:
  explicit Bench(std::function<void(engine::Scene&)> build)
      : engine(std::make_unique<engine::HeadlessPlatform>(), nullptr, 1) {
    engine.scenes().Register("Bench", [build](engine::SceneRecipe& r) { r.AddStage(build); });
    engine.scenes().LoadNow("Bench");
  }
  engine::Engine engine;
};

// Counts what it hears, so the events are delivered to someone.
struct ZoneCounter : engine::Component {
  int heard = 0;
  void OnTriggerEnter(engine::Collider&) override { ++heard; }
  void OnTriggerStay(engine::Collider&) override { ++heard; }
  void OnTriggerExit(engine::Collider&) override { ++heard; }
};

// 200 zones 4 m wide on a 20 x 10 grid 12 m apart; 1,000 bodies drifting through the
// same area without gravity, so some are always inside a zone, entering or leaving.
void BM_TriggerZonesAmongBodies(benchmark::State& state) {
  const int zones = static_cast<int>(state.range(0));
  const int bodies = static_cast<int>(state.range(1));
  Bench bench([&](engine::Scene& s) {
    for (int i = 0; i < zones; ++i) {
      auto& zone = s.CreateObject("Zone");
      zone.SetPosition({(i % 20) * 12.0f, 0, (i / 20) * 12.0f});
      auto& box = zone.AddComponent<engine::BoxCollider>();
      box.isTrigger = true;
      box.size = {4, 4, 4};
      zone.AddComponent<ZoneCounter>();
    }
    for (int i = 0; i < bodies; ++i) {
      auto& body = s.CreateObject("Body");
      body.SetPosition({(i % 40) * 6.0f, 0, (i / 40) * 5.0f});
      auto& rb = body.AddComponent<engine::Rigidbody>();
      rb.useGravity = false;
      rb.SetVelocity({(i % 7) * 0.5f - 1.5f, 0, (i % 5) * 0.5f - 1.0f});
      body.AddComponent<engine::SphereCollider>().radius = 0.4f;
    }
  });
  for (int i = 0; i < 10; ++i) bench.engine.Frame(kStep);
  for (auto _ : state) bench.engine.Frame(kStep);
  state.counters["pairs"] = static_cast<double>(bench.engine.scene()->physics().triggerPairs().size());
}
BENCHMARK(BM_TriggerZonesAmongBodies)->Args({200, 1000})->Unit(benchmark::kMicrosecond);

// A 1,200 kg car: one box and four wheels, rear-wheel drive, steered into a circle.
void AddCar(engine::Scene& s, Vec3 at) {
  auto& car = s.CreateObject("Car");
  car.SetPosition(at);
  auto& body = car.AddComponent<engine::Rigidbody>();
  body.mass = 1200;
  body.centerOfMass = {0, -0.2f, 0};
  car.AddComponent<engine::BoxCollider>().size = {1.8f, 0.5f, 4};
  for (int i = 0; i < 4; ++i) {
    auto& w = s.CreateObject("Wheel", &car);
    w.SetLocalPosition({i % 2 ? 0.8f : -0.8f, -0.25f, i < 2 ? 1.3f : -1.3f});
    auto& wheel = w.AddComponent<engine::WheelCollider>();
    if (i < 2) wheel.steerAngle = 20;
    else wheel.motorTorque = 250;
  }
}

void BM_CarsDrivingOnWheelColliders(benchmark::State& state) {
  const int cars = static_cast<int>(state.range(0));
  Bench bench([&](engine::Scene& s) {
    auto& ground = s.CreateObject("Ground");
    auto& box = ground.AddComponent<engine::BoxCollider>();
    box.size = {2000, 1, 2000};
    box.center = {0, -0.5f, 0};
    for (int i = 0; i < cars; ++i) AddCar(s, {(i % 15) * 30.0f, 0.8f, (i / 15) * 30.0f});
  });
  for (int i = 0; i < 100; ++i) bench.engine.Frame(kStep);  // settled and under way
  for (auto _ : state) bench.engine.Frame(kStep);
  state.counters["per_car"] = benchmark::Counter(static_cast<double>(state.iterations() * cars),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // Proof that they are driving, not parked asleep.
  state.counters["speed"] = bench.engine.scene()->FindComponents<engine::Rigidbody>().front()->speed();
}
BENCHMARK(BM_CarsDrivingOnWheelColliders)->Arg(1)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
