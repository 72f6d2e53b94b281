// What skid marks and tyre smoke cost a frame at the best quality level: free drive drawn
// offscreen at 1280 x 720, the player's car held sliding sideways round a circle in
// the drift lot, with its marks (at the level's budget) and smoke (1), against the
// same slide, seen the same way, with the marks switched off (0). The counters give the
// marks and puffs in the frame.
#include <benchmark/benchmark.h>

#include "offscreen_bench.h"
#include "engine/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene.h"
#include "game/level/tyre_marks.h"

namespace {

void BM_SlidingCarOffscreenFrame(benchmark::State& state) {
  auto game = bench::StartOffscreenOrSkip(state);
  if (!game) return;
  engine::Engine& engine = *game;
  bench::OpenFreeDrive(engine, 5);
  engine::GameObject* car = engine.scene()->FindWithTag("_PLAYER");
  auto* body = car ? car->GetComponent<engine::Rigidbody>() : nullptr;
  auto* marks = car ? car->GetComponent<game::TyreMarks>() : nullptr;
  if (!body || !marks) {
    state.SkipWithError("no player's car with tyre marks");
    return;
  }
  body->Teleport({-55, 0.3f, -66}, engine::Quat::Euler({0, 45, 0}));
  if (state.range(0) == 0) marks->minSpeed = 1e9f;  // never sliding fast enough to mark
  // Sideways across the car at 9 m/s, turning round a circle some 11 m across.
  // Held level, as a slide on a flat lot would be, however the forces would roll it.
  float yaw = 45;
  auto hold = [&] {
    yaw += 0.8f;
    const engine::Vec3 at = car->position();
    body->Teleport({at.x, 0.05f, at.z}, engine::Quat::Euler({0, yaw, 0}));
    body->SetVelocity(car->right() * 9.0f);
    body->SetAngularVelocity({0, 0.8f, 0});
    engine.Frame(1.0 / 60);
  };
  for (int i = 0; i < 600; ++i) hold();  // ten seconds: the marks fill their budget
  for (auto _ : state) hold();
  bench::CountFrames(state, engine);
  state.counters["marks"] = marks->marks();
  state.counters["puffs"] = marks->puffs();
}
BENCHMARK(BM_SlidingCarOffscreenFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
