// Loading scenes: a load now switches at the next frame start (the first scene at
// once), an asynchronous load builds one stage a frame and switches when allowed, and
// an unknown name changes nothing.
#include "engine/scene_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine_fixture.h"

namespace engine {
namespace {
using fixture::EngineFixture;
using fixture::HookLog;
using fixture::LogCapture;
using fixture::Recorder;

class LoadAnotherScene : public Component {
 public:
  explicit LoadAnotherScene(std::string next) : next_(std::move(next)) {}

 protected:
  void OnFrame() override {
    // The name is emptied before the load is asked for, so the request is made once however many
    // frames the component lives.
    if (!next_.empty()) engine().scenes().LoadNow(std::exchange(next_, ""));
  }

 private:
  std::string next_;
};

// The log outlives the engine: the last scene's teardown writes to it.
struct TwoScenes {
  // Registering only stores the recipes; nothing is built until a load names one. They capture
  // this, so the struct must stay where it was constructed.
  TwoScenes() {
    f.Register("Yard", [this](Scene& s) {
      auto& o = s.CreateObject("Yard");
      o.AddComponent<Recorder>("Yard", log);
      o.AddComponent<LoadAnotherScene>("Road");
    });
    f.Register("Road", [this](Scene& s) { s.CreateObject("Road").AddComponent<Recorder>("Road", log); });
  }
  // The bar goes in before the frame runs, so the hooks after a bar belong to that frame and those
  // before the first bar ran during the load.
  void Frame() {
    log.lines.push_back("|");
    f.Frames(1);
  }
  // Declared before f, because members are destroyed in reverse order.
  HookLog log;
  EngineFixture f;
};

// No frame is run here. Created and Enabled must come from the load itself, while Start is absent
// because it waits for the first frame.
TEST(SceneManager, TheFirstSceneStartsAtOnce) {
  TwoScenes t;
  ASSERT_TRUE(t.f.engine.scenes().LoadNow("Road"));
  ASSERT_NE(t.f.engine.scene(), nullptr);
  EXPECT_EQ(t.f.engine.scene()->name(), "Road");
  EXPECT_TRUE(t.f.engine.scene()->live());
  EXPECT_EQ(t.log.lines, (std::vector<std::string>{"Road.Created", "Road.Enabled"}));
}

// The request comes in the middle of Yard's frame, so Yard still gets its late step. The next
// frame tears Yard down completely before it creates Road, and then gives Road a full frame of its
// own, so no frame passes without a running scene.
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

// Each of the three stages adds 0.3, and progress stays at 0.9 until the switch makes it 1. The
// switch takes a frame of its own, so even a load allowed from the start needs four frames.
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
      // The stage lambda runs frames later, when this loop is over, so it copies part and refers
      // only to the log, which outlives the engine.
      for (const char* part : {"Tarmac", "Signs", "Traffic"})
        r.AddStage([&log, part](Scene& s) { s.CreateObject(part).AddComponent<Recorder>(part, log); });
    });
    f.engine.scenes().LoadNow("Yard");
    std::shared_ptr<AsyncLoad> load = f.engine.scenes().LoadAsync("Road");
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->progress(), 0);
    load->allowSceneActivation = c.allowAfterFrame == 0;
    // Counted from 1 to match allowAfterFrame, where 0 means before any frame.
    for (std::size_t frame = 1; frame <= c.progress.size(); ++frame) {
      SCOPED_TRACE(frame);
      f.Frames(1);
      bool last = frame == c.progress.size();
      EXPECT_FLOAT_EQ(load->progress(), c.progress[frame - 1]);
      EXPECT_EQ(load->isDone(), last);
      EXPECT_EQ(f.engine.scene()->name(), last ? "Road" : "Yard");
      EXPECT_EQ(log.lines.empty(), !last) << "the new scene's hooks wait for the switch";
      // Set after this frame's checks, so it can first act in the next one: permission after frame
      // 5 leaves progress at 0.9 in frames 4 and 5 and switches in frame 6.
      if (static_cast<int>(frame) == c.allowAfterFrame) load->allowSceneActivation = true;
    }
    // The switch frame runs all of this. Objects are created and enabled one by one in stage
    // order, each start comes just before that object's first frame step, and the late steps
    // follow once all the frame steps are done.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Tarmac.Created", "Tarmac.Enabled", "Signs.Created",
                                                   "Signs.Enabled", "Traffic.Created", "Traffic.Enabled",
                                                   "Tarmac.Start", "Tarmac.Frame", "Signs.Start", "Signs.Frame",
                                                   "Traffic.Start", "Traffic.Frame", "Tarmac.Late", "Signs.Late",
                                                   "Traffic.Late"}));
  }
}

// Both ways of loading must refuse the misspelt name, null from one and false from the other. Road
// then goes on with its frames, with no Disabled or second Created in the log.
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
    // One line in all, so the valid load and the two frames log nothing. It is an ASSERT because
    // the checks below index the first line.
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].find("\"Raod\""), std::string::npos) << logs.lines[0];
    EXPECT_NE(logs.lines[0].find("no scene"), std::string::npos) << logs.lines[0];
  }
}

// Leaves a wreck behind when it goes, as a burning truck would.
class LeavesAWreck : public Component {
 public:
  LeavesAWreck(HookLog& log, std::vector<Ref<GameObject>>& wrecks) : log_(log), wrecks_(wrecks) {}

 protected:
  // Creates an object while its own scene is being destroyed. The Recorder would write to the log
  // if the wreck were started, and the Ref shows afterwards whether the wreck still exists.
  void OnDestroyed() override {
    GameObject& wreck = scene().CreateObject("Wreck");
    wreck.AddComponent<Recorder>("Wreck", log_);
    wrecks_.push_back(wreck);
  }

 private:
  HookLog& log_;
  std::vector<Ref<GameObject>>& wrecks_;
};

// Five trucks add five objects to the scene while it is being emptied. The log and the links are
// declared before the engine because this teardown writes to both.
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
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log.lines.empty()) << "a scene being torn down starts no new components: " << log.lines.front();
  // Shows that all five destroy hooks did run. Without it the loop below would pass on an empty
  // list.
  ASSERT_EQ(wrecks.size(), 5u);
  for (const auto& wreck : wrecks) EXPECT_EQ(wreck.get(), nullptr) << "a link to a wreck outlived its scene";
}

}  // namespace
}  // namespace engine
