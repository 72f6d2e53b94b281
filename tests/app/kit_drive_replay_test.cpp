// A drive made from the vehicle kit comes out the same from the same seed and inputs:
// the player's car, driven by keys, and two computer-driven cars whose models the seed
// picks, on a closed node loop for 30 s. The run's recorded inputs replay to the same
// hash, and the hash tells apart a run without the player's inputs or with another seed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/input_tape.h"
#include "app/run_hash.h"
#include "engine/engine.h"
#include "kits/ai/ai_control.h"
#include "kits/ai/ai_fixture.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

constexpr int kSteps = 30 * 50;  // 30 s at one physics step a frame
constexpr double kDt = engine::Time::kFixedStep;

void BuildDrive(engine::Scene& scene) {
  MakeFlatGround(scene, 400);
  std::vector<ai::PathNode*> nodes = Loop(scene, 40, 16);
  MakeTestCar(scene, "Hatch", {0, 0.2f, 0}, "_PLAYER");
  const int starts[] = {0, 8};
  for (int i : starts) {
    auto& control = scene.CreateObject("AIControl" + std::to_string(i)).AddComponent<ai::AIControl>();
    control.cars = {[](engine::Scene& s) -> engine::GameObject& { return AICar(s, "Hatch"); },
                    [](engine::Scene& s) -> engine::GameObject& { return AICar(s, "Truck"); }};
    control.startPoint = &nodes[i]->gameObject();
    control.firstNode = nodes[(i + 1) % nodes.size()];
  }
}

// The player's hands: away, a long left turn, a sharp right, a hard stop, off again in
// reverse, a handbrake turn.
void PlayerKeys(engine::Input& in, int step) {
  const double t = step * kDt;
  in.SetKey("w", t < 12 || (t > 22 && t < 26));
  in.SetKey("a", t > 3 && t < 9);
  in.SetKey("right", t > 9 && t < 11);
  in.SetKey("s", (t > 12 && t < 16) || t > 27);
  in.SetKey("space", t > 24 && t < 25.5);
}

enum class Hands { Keys, None, Tape };

struct DriveRun {
  app::RunHash hash;
  int aiCars = 0;
};

// Runs the drive from `seed`; records its inputs when `record` is set, or plays `tape`.
DriveRun Drive(uint64_t seed, Hands hands, const fs::path& record = {}, const fs::path& tape = {}) {
  engine::Engine engine(std::make_unique<engine::HeadlessPlatform>(), nullptr, seed);
  std::optional<app::InputRecorder> recorder;
  std::optional<app::InputReplay> replay;
  std::string error;
  if (!record.empty()) {
    recorder = app::InputRecorder::Open(record.string(), {seed, kDt, app::HashStore(engine.prefs())}, error);
    EXPECT_TRUE(recorder) << error;
  }
  if (hands == Hands::Tape) {
    replay = app::InputReplay::Load(tape.string(), error);
    EXPECT_TRUE(replay) << error;
    if (!replay) return {};
    EXPECT_EQ(replay->header().seed, seed);
  }
  engine.SetInputHook([&](engine::Input& input, double realDelta) {
    if (replay) replay->Play(input);
    if (recorder) recorder->Record(input, realDelta);
  });
  engine.scenes().Register("Drive", [](engine::SceneRecipe& r) { r.AddStage(BuildDrive); });
  engine.scenes().LoadNow("Drive");
  for (int step = 0; step < kSteps; ++step) {
    if (hands == Hands::Keys) PlayerKeys(engine.input(), step);
    engine.Frame(kDt);
  }
  DriveRun run;
  run.hash = app::HashRun(engine);
  for (auto* control : engine.scene()->FindComponents<ai::AIControl>(true))
    if (control->spawned()) ++run.aiCars;
  return run;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(KitDrive, TheSameSeedAndInputsGiveTheSameHashAndTheRecordingReplaysToIt) {
  fs::path dir = fs::path(testing::TempDir()) / "kit-drive";
  fs::create_directories(dir);
  DriveRun first = Drive(7, Hands::Keys, dir / "first.tape");
  DriveRun second = Drive(7, Hands::Keys, dir / "second.tape");
  ASSERT_EQ(first.aiCars, 2);
  EXPECT_EQ(first.hash.bodies, 3u) << "the player's car and two AI cars";
  EXPECT_EQ(second.hash.Text(), first.hash.Text());
  EXPECT_EQ(ReadAll(dir / "second.tape"), ReadAll(dir / "first.tape")) << "the same inputs, frame by frame";

  DriveRun replayed = Drive(7, Hands::Tape, {}, dir / "first.tape");
  EXPECT_EQ(replayed.hash.Text(), first.hash.Text());

  EXPECT_NE(Drive(7, Hands::None).hash.value, first.hash.value) << "the player's inputs show in the hash";
  EXPECT_NE(Drive(8, Hands::Keys).hash.value, first.hash.value) << "so does the seed (the AI cars' models)";
}

}  // namespace
