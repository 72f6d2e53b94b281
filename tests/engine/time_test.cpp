// The game clock as the engine runs it: scaled and unscaled frame time, physics steps
// per second of game time, and a time scale that anyone may set.
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace engine {
namespace {
using fixture::EngineFixture;

// Runs whole frames of a chosen length through an engine fixture, then compares the clock's
// readings, or a component's count of its hooks, with sums worked out from frame length and time
// scale. The table tests build a new engine for each row, so no scale or elapsed time leaks from
// one row to the next. They set the scale after the scene has started and before the first frame
// they run. The last test sets it from inside a frame instead, to pin when a change takes hold.
class StepCounter : public Component {
 public:
  int physicsSteps = 0;
  int frames = 0;

 protected:
  void OnPhysicsStep() override { ++physicsSteps; }
  void OnFrame() override { ++frames; }
};

TEST(Time, FrameTimeIsScaledAndUnscaledTimeIsReal) {
  struct Case {
    float scale;
    double dt;
  };
  // With scale 0.5 and frames of 1/60 s, deltaTime is 1/120 s, and ten frames add up to 1/12 s of
  // game time against 1/6 s of real time.
  for (Case c : {Case{1, 1.0 / 60}, Case{0.5f, 1.0 / 60}, Case{0, 1.0 / 30}, Case{2, 0.01}}) {
    SCOPED_TRACE(c.scale);
    EngineFixture f;
    f.Start([](Scene&) {});
    f.engine.time().timeScale = c.scale;
    f.Frames(10, c.dt);
    const Time& t = f.engine.time();
    EXPECT_FLOAT_EQ(t.deltaTime, static_cast<float>(c.dt * c.scale));
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime, static_cast<float>(c.dt));
    EXPECT_NEAR(t.time, 10 * c.dt * c.scale, 1e-9);
    EXPECT_NEAR(t.unscaledTime, 10 * c.dt, 1e-9);
    EXPECT_EQ(t.frameCount, 10);
  }
}

TEST(Time, PhysicsStepsEveryFiftiethOfAGameSecondAndNoneWhenStopped) {
  struct Case {
    const char* name;
    double dt;
    float scale;
    int frames, physicsSteps;
  };
  // At half speed, 60 frames of 1/60 s make 0.5 s of game time, which is 25 steps of 0.02 s. A
  // one-second frame would hold 50 steps, but a single frame is held to three.
  const Case cases[] = {
      {"60 fps for a second", 1.0 / 60, 1, 60, 50},
      {"30 fps for a second", 1.0 / 30, 1, 30, 50},
      {"half speed for a second", 1.0 / 60, 0.5f, 60, 25},
      {"stopped clock", 1.0 / 60, 0, 60, 0},
      {"two one-second stalls: three steps each", 1.0, 1, 2, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFixture f;
    StepCounter* counter = nullptr;
    f.Start([&](Scene& s) { counter = &s.CreateObject("Counter").AddComponent<StepCounter>(); });
    f.engine.time().timeScale = c.scale;
    f.Frames(c.frames, c.dt);
    EXPECT_EQ(counter->physicsSteps, c.physicsSteps);
    EXPECT_EQ(counter->frames, c.frames) << "frame steps run whatever the time scale";
  }
}

class SlowMotion : public Component {
 protected:
  void OnFrame() override {
    // By now this frame's deltaTime is already fixed, so the second frame still reads full length
    // and the third is the first to shrink. Testing for one exact frame makes this a single write,
    // so a later reset would not be covered up.
    if (engine().time().frameCount == 2) engine().time().timeScale = 0.25f;
  }
};

TEST(Time, ATimeScaleSetByAComponentHoldsFromTheNextFrameAcrossScenes) {
  EngineFixture f;
  f.Register("Next", [](Scene&) {});
  f.Start([](Scene& s) { s.CreateObject("Slow").AddComponent<SlowMotion>(); });
  f.Frames(2);
  EXPECT_FLOAT_EQ(f.engine.time().deltaTime, static_cast<float>(fixture::kFrame));
  f.Frames(1);
  EXPECT_FLOAT_EQ(f.engine.time().deltaTime, static_cast<float>(fixture::kFrame * 0.25));

  // The new scene has no SlowMotion in it, so the scale can only still be 0.25 if the clock
  // carried it over the load.
  f.engine.scenes().LoadNow("Next");
  f.Frames(1);
  EXPECT_EQ(f.engine.scene()->name(), "Next");
  EXPECT_FLOAT_EQ(f.engine.time().timeScale, 0.25f) << "nothing puts back an earlier time scale";
}

}  // namespace
}  // namespace engine
