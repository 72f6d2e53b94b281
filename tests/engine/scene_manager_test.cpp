// Loading scenes: a load now switches at the next frame start (the first scene at
// once), an asynchronous load builds one stage a frame and switches when allowed, and
// an unknown name changes nothing.
#include "engine/scene_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/require.h"
#include "engine/ui/text.h"
#include "engine_fixture.h"

namespace engine {
namespace {
using fixture::EngineFixture;
using fixture::HookLog;
using fixture::LogCapture;
using fixture::Recorder;

// Asks for another scene from its first frame step, so a test can make a load start in the middle
// of a frame, while the scene that asks is still running its hooks.
class LoadAnotherScene : public Component {
 public:
  explicit LoadAnotherScene(std::string next) : next_(std::move(next)) {}

 protected:
  void OnFrame() override {
    // The exchange empties next_ before LoadNow runs, so the request goes out once even if this
    // component gets further frame steps. A component built with an empty name never asks.
    if (!next_.empty()) engine().scenes().LoadNow(std::exchange(next_, ""));
  }

 private:
  std::string next_;
};

// The log outlives the engine: the last scene's teardown writes to it.
struct TwoScenes {
  // The builders capture `this` and run only when a scene loads, so a TwoScenes must stay where it
  // was constructed: a copy or move would leave them writing to the old object's log.
  TwoScenes() {
    f.Register("Yard", [this](Scene& s) {
      auto& o = s.CreateObject("Yard");
      o.AddComponent<Recorder>("Yard", log);
      o.AddComponent<LoadAnotherScene>("Road");
    });
    f.Register("Road", [this](Scene& s) { s.CreateObject("Road").AddComponent<Recorder>("Road", log); });
  }
  // The bar goes in before the frame runs, so hooks logged after it belong to that frame, and
  // those ahead of the first bar ran during the load itself.
  void Frame() {
    log.lines.push_back("|");
    f.Frames(1);
  }
  // Members are destroyed in reverse order of declaration, so this has to stay above f.
  HookLog log;
  EngineFixture f;
};

// No frame is run here, so the log ends at Enabled: Start waits for the first frame even though
// the scene is already live.
TEST(SceneManager, TheFirstSceneStartsAtOnce) {
  TwoScenes t;
  ASSERT_TRUE(t.f.engine.scenes().LoadNow("Road"));
  ASSERT_NE(t.f.engine.scene(), nullptr);
  EXPECT_EQ(t.f.engine.scene()->name(), "Road");
  EXPECT_TRUE(t.f.engine.scene()->live());
  EXPECT_EQ(t.log.lines, (std::vector<std::string>{"Road.Created", "Road.Enabled"}));
}

// The request made in Yard.Frame does not cut that frame short, as Yard.Late still follows. After
// the second bar the yard is disabled and destroyed before the road is created, and the road then
// gets its whole first frame at once.
TEST(SceneManager, LoadNowSwitchesAtTheNextFrameStartAndDestroysTheOldScene) {
  TwoScenes t;
  t.f.engine.scenes().LoadNow("Yard");
  t.Frame();  // the yard asks for the road during its frame step
  EXPECT_EQ(t.f.engine.scene()->name(), "Yard");
  t.Frame();
  EXPECT_EQ(t.f.engine.scene()->name(), "Road");
  EXPECT_EQ(t.log.lines, (std::vector<std::string>{"Yard.Created", "Yard.Enabled", "|", "Yard.Start", "Yard.Frame",
                                                   "Yard.Late", "|", "Yard.Disabled", "Yard.Destroyed",
                                                   "Road.Created", "Road.Enabled", "Road.Start", "Road.Frame",
                                                   "Road.Late"}));
}

// Three stages share the first 0.9 of the progress, 0.3 each, and the switch brings it to 1. The
// earliest switch is therefore frame 4, one frame after the last stage.
TEST(SceneManager, AsyncLoadBuildsAStageAFrameAndSwitchesAFrameAfterActivationIsAllowed) {
  struct Case {
    const char* name;
    int allowAfterFrame;  // 0: allowed before the first frame
    std::vector<float> progress;  // after each frame; the last one is the switch
  };
  const Case cases[] = {
      {"allowed from the start", 0, {0.3f, 0.6f, 0.9f, 1}},
      {"allowed while the stages run", 1, {0.3f, 0.6f, 0.9f, 1}},
      {"held back, then allowed", 5, {0.3f, 0.6f, 0.9f, 0.9f, 0.9f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HookLog log;
    EngineFixture f;
    f.Register("Yard", [](Scene&) {});
    f.engine.scenes().Register("Road", [&](SceneRecipe& r) {
      // `part` is captured by value because the loop variable is gone by the time a stage runs;
      // the log is captured by reference and is declared before the engine so that it outlives it.
      for (const char* part : {"Tarmac", "Signs", "Traffic"})
        r.AddStage([&log, part](Scene& s) { s.CreateObject(part).AddComponent<Recorder>(part, log); });
    });
    f.engine.scenes().LoadNow("Yard");
    std::shared_ptr<AsyncLoad> load = f.engine.scenes().LoadAsync("Road");
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->progress(), 0);
    load->allowSceneActivation = c.allowAfterFrame == 0;
    for (std::size_t frame = 1; frame <= c.progress.size(); ++frame) {
      SCOPED_TRACE(frame);
      f.Frames(1);
      bool last = frame == c.progress.size();
      EXPECT_FLOAT_EQ(load->progress(), c.progress[frame - 1]);
      EXPECT_EQ(load->isDone(), last);
      EXPECT_EQ(f.engine.scene()->name(), last ? "Road" : "Yard");
      EXPECT_EQ(log.lines.empty(), !last) << "the new scene's hooks wait for the switch";
      // Set after this frame's checks, so it first counts in the next frame: allowed after frame
      // 5, the switch is frame 6. Allowed after frame 1, it changes nothing yet, since two stages
      // are still to be built, and the switch stays at frame 4.
      if (static_cast<int>(frame) == c.allowAfterFrame) load->allowSceneActivation = true;
    }
    // Hooks run in the order the stages made their objects. Start and Frame come as a pair for
    // each object, while the Late hooks wait until every object has had its Frame.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Tarmac.Created", "Tarmac.Enabled", "Signs.Created",
                                                   "Signs.Enabled", "Traffic.Created", "Traffic.Enabled",
                                                   "Tarmac.Start", "Tarmac.Frame", "Signs.Start", "Signs.Frame",
                                                   "Traffic.Start", "Traffic.Frame", "Tarmac.Late", "Signs.Late",
                                                   "Traffic.Late"}));
  }
}

// The misspelt "Raod" is deliberate. Two frames run after the refusal, because a load that had
// been queued by mistake would only show at the next frame start.
TEST(SceneManager, AnUnknownSceneNameChangesNothingAndSaysSo) {
  for (bool async : {false, true}) {
    SCOPED_TRACE(async ? "LoadAsync" : "LoadNow");
    LogCapture logs;
    TwoScenes t;
    t.f.engine.scenes().LoadNow("Road");
    if (async) {
      EXPECT_EQ(t.f.engine.scenes().LoadAsync("Raod"), nullptr);
    } else {
      EXPECT_FALSE(t.f.engine.scenes().LoadNow("Raod"));
    }
    t.Frame();
    t.Frame();
    EXPECT_EQ(t.f.engine.scene()->name(), "Road");
    EXPECT_EQ(t.log.lines, (std::vector<std::string>{"Road.Created", "Road.Enabled", "|", "Road.Start", "Road.Frame",
                                                     "Road.Late", "|", "Road.Frame", "Road.Late"}));
    // Exactly one line in all: the good load of "Road" logs nothing, and the refusal is not
    // repeated in later frames.
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].find("\"Raod\""), std::string::npos) << logs.lines[0];
    EXPECT_NE(logs.lines[0].find("no scene"), std::string::npos) << logs.lines[0];
  }
}

// Leaves a wreck behind when it goes, as a burning truck would.
class LeavesAWreck : public Component {
 public:
  // Both arguments are kept as references and used during teardown, so they must outlive the
  // engine; the test declares them before its fixture.
  LeavesAWreck(HookLog& log, std::vector<Ref<GameObject>>& wrecks) : log_(log), wrecks_(wrecks) {}

 protected:
  // Runs while the scene is being torn down, so the wreck is added to a scene that is already
  // going. The Ref stored here lets the test see afterwards whether the wreck went too.
  void OnDestroyed() override {
    GameObject& wreck = scene().CreateObject("Wreck");
    wreck.AddComponent<Recorder>("Wreck", log_);
    wrecks_.push_back(wreck);
  }

 private:
  HookLog& log_;
  std::vector<Ref<GameObject>>& wrecks_;
};

TEST(SceneManager, AnObjectSpawnedByTheOldScenesTeardownGoesWithIt) {
  HookLog log;
  std::vector<Ref<GameObject>> wrecks;
  EngineFixture f;
  f.Register("Yard", [&](Scene& s) {
    for (int i = 0; i < 5; ++i) s.CreateObject("Truck").AddComponent<LeavesAWreck>(log, wrecks);
  });
  f.Register("Road", [](Scene&) {});
  f.engine.scenes().LoadNow("Yard");
  f.Frames(1);
  f.engine.scenes().LoadNow("Road");
  f.Frames(1);
  EXPECT_EQ(f.engine.scene()->name(), "Road");
  // Calling front() on an empty log would be undefined, but gtest evaluates the streamed message
  // only when the check fails, which here means the log has a line.
  EXPECT_TRUE(log.lines.empty()) << "a scene being torn down starts no new components: " << log.lines.front();
  // Without this count the loop below would pass on an empty list and prove nothing.
  ASSERT_EQ(wrecks.size(), 5u);
  for (const auto& wreck : wrecks) EXPECT_EQ(wreck.get(), nullptr) << "a link to a wreck outlived its scene";
}

// A yard built in three stages, each handing on what it made: the gate, then a crane
// that needs the gate and the object "Yard/Office", then the lights on the crane.
struct Gate {
  Ref<GameObject> gate;
};
struct Crane {
  Ref<GameObject> crane;
};

// What r.Add returns is a handle to a result that does not exist yet. Later stages capture it by
// value and read it through -> only when they run, by which time the earlier stage has filled it
// in.
void DeclareYard(SceneRecipe& r, HookLog& log, bool withOffice) {
  auto gate = r.Add([&log, withOffice](Scene& s) -> Made<Gate> {
    auto& yard = s.CreateObject("Yard");
    // Leaving out only the office lets the first stage succeed, so the failure comes in the
    // second, when a gate with a recorder has already been built and must be dropped without its
    // hooks running.
    if (withOffice) s.CreateObject("Office", &yard);
    auto& gateObject = s.CreateObject("Gate", &yard);
    gateObject.AddComponent<Recorder>("Gate", log);
    return Gate{&gateObject};
  });
  auto crane = r.Add([&log, gate](Scene& s) -> Made<Crane> {
    auto office = Require(s, "Yard/Office");
    // Handing back the failure in place of a Crane ends the load here, so the lights stage never
    // reads a crane that was not made.
    if (!office) return office.failure();
    auto& craneObject = s.CreateObject("Crane", gate->gate.get());
    craneObject.AddComponent<Recorder>("Crane", log);
    return Crane{&craneObject};
  });
  r.AddStage([&log, crane](Scene& s) { s.CreateObject("Lights", crane->crane.get()).AddComponent<Recorder>("Lights", log); });
}

TEST(SceneManager, StagesHandOnWhatTheyMadeAndAMissingObjectStopsTheLoadWithItsPath) {
  struct Case {
    const char* name;
    bool async, withOffice;
  };
  const Case cases[] = {
      {"load now, complete", false, true},
      {"load now, no office", false, false},
      {"asynchronous, complete", true, true},
      {"asynchronous, no office", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture logs;
    HookLog log;
    EngineFixture f;
    f.Register("Road", [](Scene&) {});
    f.engine.scenes().Register("Yard", [&](SceneRecipe& r) { DeclareYard(r, log, c.withOffice); });
    f.engine.scenes().LoadNow("Road");
    std::shared_ptr<AsyncLoad> load;
    if (c.async) {
      load = f.engine.scenes().LoadAsync("Yard");
      load->allowSceneActivation = true;
    } else {
      f.engine.scenes().LoadNow("Yard");
    }
    // Enough for the slowest case: three stages and the switch take four frames, and a LoadNow
    // takes one.
    f.Frames(5);
    if (c.withOffice) {
      EXPECT_EQ(f.engine.scene()->name(), "Yard");
      EXPECT_NE(f.engine.scene()->Find("Yard/Gate/Crane/Lights"), nullptr);
      EXPECT_TRUE(logs.lines.empty());
      if (load) {
        EXPECT_FALSE(load->failed());
      }
      continue;
    }
    // A failed load does not fall back to "Road"; the error scene replaces it in both kinds of
    // load.
    EXPECT_EQ(f.engine.scene()->name(), SceneManager::kLoadErrorScene);
    EXPECT_TRUE(log.lines.empty()) << "a component of the failed scene started: " << log.lines.front();
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].find("\"Yard\""), std::string::npos) << logs.lines[0];
    EXPECT_NE(logs.lines[0].find("no object \"Yard/Office\""), std::string::npos) << logs.lines[0];
    // Only the asynchronous cases have a handle. A failed load also counts as done, so a loop that
    // waits for isDone() ends.
    if (load) {
      EXPECT_TRUE(load->failed());
      EXPECT_TRUE(load->isDone());
    }
    // The player sees the same words.
    auto texts = f.engine.scene()->FindComponents<Text>();
    ASSERT_EQ(texts.size(), 1u);
    // The scene's text is looked for inside the log line, not the other way round, so the log may
    // say more than the screen.
    EXPECT_NE(logs.lines[0].find(texts[0]->text), std::string::npos) << texts[0]->text;
  }
}

}  // namespace
}  // namespace engine
