// The frame cost of the cars' sounds: N cars on a flat road, each with its engine, tyre
// and crash sounds as the level gives them, run at 60 frames a second through the game's
// mixer (the device plays exactly one frame's worth of each mix, as a driver keeping
// pace would), against the same cars without sound. Every car is within earshot of the
// player's (car 0) and idles where it stands, so every engine is made: the worst case. The sound's own cost per
// frame is the difference; per car, the difference over N.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "car_grid.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "kits/vehicle/car_controller.h"
#include "game/sound/engine_synth.h"
#include "scenes/level_sounds.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// Mixes as the SDL device does, the driver having played one frame since the last mix.
class MixingDevice : public engine::AudioDevice {
 public:
  void Update(const std::vector<engine::AudioSource*>& sources, double) override {
    const auto start = std::chrono::steady_clock::now();
    const auto& mix = mixer_.Mix(sources, static_cast<uint32_t>(kFrame * engine::kMixRate), 3528);
    spent_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(mix.data());
    ++mixes_;
    sounding_ = 0;
    for (const engine::AudioSource* source : sources) sounding_ += source->isPlaying();
  }
  // Microseconds a mix took, on average; the sources playing in the last one.
  double mixMicroseconds() const { return mixes_ ? spent_ / mixes_ * 1e6 : 0; }
  int sounding() const { return sounding_; }

 private:
  engine::Mixer mixer_;
  int mixes_ = 0;
  int sounding_ = 0;
  double spent_ = 0;
};

class MixingPlatform : public engine::HeadlessPlatform {
 public:
  engine::AudioDevice& audio() override { return device_; }
  const MixingDevice& device() const { return device_; }

 private:
  MixingDevice device_;
};

void BuildCars(engine::Scene& scene, int count, bool sound) {
  bench_support::MakeFlatRoad(scene);
  for (int i = 0; i < count; ++i) {
    // Idling where they stand, so they stay in earshot however long the run.
    auto& car = bench_support::MakeGridCar(scene, i, count, {8, 8}, i % 4 ? "Hatch" : "Truck", i == 0 ? "_PLAYER" : nullptr);
    if (sound) scenes::AddCarSounds(scene, car.gameObject(), car);
  }
}

void BM_CarSoundsFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool sound = state.range(1) != 0;
  auto platform = std::make_unique<MixingPlatform>();
  const MixingPlatform& mixing = *platform;
  engine::Engine engine(std::move(platform), nullptr, 1);
  engine.scenes().Register("Cars", [count, sound](engine::SceneRecipe& r) {
    r.AddStage([count, sound](engine::Scene& scene) { BuildCars(scene, count, sound); });
  });
  engine.scenes().LoadNow("Cars");
  for (int i = 0; i < 60; ++i) engine.Frame(kFrame);
  for (auto _ : state) engine.Frame(kFrame);
  state.counters["mix_us"] = mixing.device().mixMicroseconds();
  state.counters["sounding"] = mixing.device().sounding();
}
BENCHMARK(BM_CarSoundsFrame)
    ->ArgNames({"cars", "sound"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({10, 0})
    ->Args({10, 1})
    ->Args({50, 0})
    ->Args({50, 1})
    ->Unit(benchmark::kMicrosecond);

// The mixer alone, over N engines that are all sounding: what making and mixing them
// costs a frame, the master limiter included.
void BM_MixEngines(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<engine::AudioSource>> owned;
  std::vector<engine::AudioSource*> sources;
  std::vector<std::shared_ptr<game::EngineSynth>> synths;
  for (int i = 0; i < count; ++i) {
    auto& source = owned.emplace_back(std::make_unique<engine::AudioSource>());
    auto& synth = synths.emplace_back(std::make_shared<game::EngineSynth>(game::EngineVoiceFor("Hatch")));
    synth->rpm = 2000 + 50.0f * i;
    synth->load = 0.5f;
    source->SetGenerator(synth);
    source->volume = 1.0f / count;
    source->Play();
    sources.push_back(source.get());
  }
  engine::Mixer mixer;
  for (auto _ : state) benchmark::DoNotOptimize(mixer.Mix(sources, 735, 3528).data());
}
BENCHMARK(BM_MixEngines)->Arg(0)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
