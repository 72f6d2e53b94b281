// The build step: what a live scene gains inside Scene::Build starts when the build
// commits, with its links set, children before parents; a hidden subtree shown for the
// first time starts once all of it is shown.
//
//   Yard (live, with a Spawner that builds in its frame step)
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine_fixture.h"

namespace engine {
namespace {
using fixture::EngineFixture;
using fixture::HookLog;
using fixture::Recorder;

// Notes in OnCreated whether its link was set and how many objects carry "Part" then.
class Gatherer : public Recorder {
 public:
  Gatherer(std::string label, HookLog& log) : Recorder(label, log), label_(std::move(label)), log_(&log) {}
  Ref<GameObject> target;

 protected:
  void OnCreated() override {
    Recorder::OnCreated();
    log_->Add(label_ + (target ? ".linked" : ".unlinked"));
    log_->Add(label_ + ".parts" + std::to_string(scene().FindAllWithTag("Part").size()));
  }

 private:
  std::string label_;
  HookLog* log_;
};

// Runs `spawn` in its first frame step.
class Spawner : public Component {
 public:
  std::function<void(Scene&)> spawn;

 protected:
  void OnFrame() override {
    if (spawn) std::exchange(spawn, {})(scene());
  }
};

// A truck: a root with a Gatherer linked to its cab (set after it is added), a cab
// with a Recorder, and an engine under the cab; the cab and the engine are tagged "Part".
GameObject& BuildTruck(Scene& s, HookLog& log) {
  GameObject& truck = s.CreateObject("Truck");
  auto& gatherer = truck.AddComponent<Gatherer>("Truck", log);
  GameObject& cab = s.CreateObject("Cab", &truck);
  cab.SetTag("Part");
  cab.AddComponent<Recorder>("Cab", log);
  GameObject& engine = s.CreateObject("Engine", &cab);
  engine.SetTag("Part");
  engine.AddComponent<Recorder>("Engine", log);
  gatherer.target = &cab;
  return truck;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += (out.empty() ? "" : " ") + line;
  return out;
}

TEST(BuildStep, ComponentsStartAtTheCommitWithTheirLinksSetChildrenFirst) {
  HookLog log;
  EngineFixture f;
  Scene& s = f.Start([](Scene& scene) { scene.CreateObject("Yard"); });
  s.Build([&] {
    BuildTruck(s, log);
    EXPECT_TRUE(log.lines.empty()) << "started before the commit: " << log.lines.front();
  });
  EXPECT_EQ(Joined(log.lines),
            "Engine.Created Engine.Enabled Cab.Created Cab.Enabled "
            "Truck.Created Truck.linked Truck.parts2 Truck.Enabled");
}

TEST(BuildStep, WithoutABuildStepAComponentStartsAsItIsAdded) {
  HookLog log;
  EngineFixture f;
  Scene& s = f.Start([](Scene& scene) { scene.CreateObject("Yard"); });
  BuildTruck(s, log);
  EXPECT_EQ(Joined(log.lines),
            "Truck.Created Truck.unlinked Truck.parts0 Truck.Enabled Cab.Created Cab.Enabled "
            "Engine.Created Engine.Enabled");
}

TEST(BuildStep, NestedStepsCommitWithTheOutermost) {
  HookLog log;
  EngineFixture f;
  Scene& s = f.Start([](Scene& scene) { scene.CreateObject("Yard"); });
  s.Build([&] {
    s.Build([&] { s.CreateObject("Trailer").AddComponent<Recorder>("Trailer", log); });
    EXPECT_TRUE(log.lines.empty()) << "the inner step committed on its own";
    s.CreateObject("Tanker").AddComponent<Recorder>("Tanker", log);
  });
  EXPECT_EQ(Joined(log.lines), "Trailer.Created Trailer.Enabled Tanker.Created Tanker.Enabled");
}

TEST(BuildStep, AnObjectSpawnedMidFrameStartsAtTheCommitAndStepsFromTheNextFrame) {
  HookLog log;
  EngineFixture f;
  f.Start([&](Scene& scene) {
    scene.CreateObject("Yard").AddComponent<Spawner>().spawn = [&](Scene& s) {
      s.Build([&] { BuildTruck(s, log).SetLocalPosition({0, 0, 5}); });
      log.Add("built");
    };
  });
  log.lines.push_back("|");
  f.Frames(1);
  log.lines.push_back("|");
  f.Frames(1);
  EXPECT_EQ(Joined(log.lines),
            "| Engine.Created Engine.Enabled Cab.Created Cab.Enabled Truck.Created Truck.linked Truck.parts2 "
            "Truck.Enabled built | Truck.Start Truck.Frame Cab.Start Cab.Frame Engine.Start Engine.Frame "
            "Truck.Late Cab.Late Engine.Late");
}

TEST(BuildStep, AnObjectHiddenAtTheCommitStartsWhenFirstShown) {
  HookLog log;
  EngineFixture f;
  Scene& s = f.Start([](Scene& scene) { scene.CreateObject("Yard"); });
  GameObject* truck = nullptr;
  s.Build([&] {
    truck = &BuildTruck(s, log);
    truck->SetActive(false);
  });
  EXPECT_TRUE(log.lines.empty());
  truck->SetActive(true);
  // Shown as one: every part is shown (and tagged) before the first hook runs.
  EXPECT_EQ(Joined(log.lines),
            "Truck.Created Truck.linked Truck.parts2 Truck.Enabled Cab.Created Cab.Enabled "
            "Engine.Created Engine.Enabled");
}

TEST(BuildStep, AHiddenSubtreeShownForTheFirstTimeStartsOnceAllOfItIsShown) {
  // The garage's cars in small: built hidden with the scene, shown later by a component.
  HookLog log;
  EngineFixture f;
  Scene& s = f.Start([&](Scene& scene) { BuildTruck(scene, log).SetActive(false); });
  EXPECT_TRUE(log.lines.empty());
  f.Object("Truck").SetActive(true);
  EXPECT_EQ(Joined(log.lines),
            "Truck.Created Truck.linked Truck.parts2 Truck.Enabled Cab.Created Cab.Enabled "
            "Engine.Created Engine.Enabled");
  (void)s;
}

}  // namespace
}  // namespace engine
