// The player's truck burning fuel at full throttle, frame after frame, on a store file:
// the fuel step stores "Fuel" at every physics step, and the store turns that into at
// most one transaction per frame, none while the whole-number level stays the same.
// Counters: physics steps per frame, frames whose flush wrote a transaction, and
// transactions in frames where the stored whole-number level did not change (expected
// 0), and the most keys one transaction carried (expected 1: "Fuel").
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/scene.h"
#include "game/save/scramble.h"
#include "game/save/scrambled_prefs.h"
#include "game/vehicle/game_car_controller.h"
#include "kits/vehicle/vehicle_builder.h"

namespace {
namespace fs = std::filesystem;

// Looks at the store after the frame's steps, before the frame's flush.
class StoreProbe : public engine::Component {
 public:
  game::GameCarController* car = nullptr;
  game::ScrambledPrefs* prefs = nullptr;
  std::string lastStored;
  long frames = 0, steps = 0, transactions = 0, needless = 0, mostKeys = 0;

 protected:
  void OnPhysicsStep() override { ++steps; }
  void OnLateFrame() override {
    ++frames;
    const long pending = static_cast<long>(engine().prefs().pendingChanges());
    const std::string stored = prefs->LoadString("Fuel").value_or("");
    if (pending > 0) {
      ++transactions;
      if (stored == lastStored) ++needless;
    }
    mostKeys = std::max(mostKeys, pending);
    lastStored = stored;
  }
};

void BM_FuelStoreWrites(benchmark::State& state) {
  const double frameTime = 1.0 / static_cast<double>(state.range(0));
  const fs::path dir = fs::temp_directory_path() / ("kamion-bench-fuel-" + std::to_string(getpid()));
  fs::remove_all(dir);
  {
    auto store = engine::PrefStore::Open(dir / "prefs.db");
    store->SetString(game::Scramble("FIRST_11212"), game::Scramble("A"));
    store->SetString(game::Scramble("Fuel"), game::Scramble("100"));
    store->Flush();
    engine::Engine engine(std::make_unique<engine::HeadlessPlatform>(), std::move(store), 1);
    StoreProbe* probe = nullptr;
    engine.scenes().Register("Road", [&probe](engine::SceneRecipe& r) {
      r.AddStage([&probe](engine::Scene& scene) {
        auto& prefs = scene.CreateObject("SaveStore").AddComponent<game::ScrambledPrefs>();
        auto& road = scene.CreateObject("Ground").AddComponent<engine::MeshCollider>();
        const float h = 5000;
        road.vertices = {{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}};
        road.indices = {0, 1, 2, 0, 2, 3};
        auto& root = scene.CreateObject("Truck");
        root.SetLocalPosition({0, 0.1f, -4000});
        std::vector<vehicle::WheelMount> mounts;
        for (auto [x, z] : {std::pair{-1.0f, 2.2f}, {1.0f, 2.2f}, {-1.0f, -2.2f}, {1.0f, -2.2f}}) {
          auto& w = scene.CreateObject("Wheel", &root);
          w.SetLocalPosition({x, 0.5f, z});
          mounts.push_back({&w, z > 0, 0.5f});
        }
        auto& car = vehicle::MakeDrivable<game::GameCarController>(scene, root, vehicle::HandlingByName("Truck"),
                                                                   {2.4f, 3.0f, 7.0f}, mounts);
        car.prefs = &prefs;
        car.useFuelConsumption = true;
        car.externalController = true;
        car.inputs.throttle = 1;
        probe = &scene.CreateObject("Probe").AddComponent<StoreProbe>();
        probe->car = &car;
        probe->prefs = &prefs;
      });
    });
    engine.scenes().LoadNow("Road");
    engine.Frame(frameTime);
    for (auto _ : state) {
      engine.Frame(frameTime);
      if (probe->car->fuelTank < 5) probe->car->fuelTank = 100;  // a refuel, now and then
    }
    const double frames = static_cast<double>(probe->frames);
    state.counters["steps_per_frame"] = static_cast<double>(probe->steps) / frames;
    state.counters["transactions_per_frame"] = static_cast<double>(probe->transactions) / frames;
    state.counters["needless_transactions"] = static_cast<double>(probe->needless);
    state.counters["most_keys_in_one"] = static_cast<double>(probe->mostKeys);
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_FuelStoreWrites)->ArgName("fps")->Arg(30)->Arg(60)->Arg(120)->Unit(benchmark::kMicrosecond);

}  // namespace
