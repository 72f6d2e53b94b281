/*
 * Checks how load progress turns into bar values and how the splash and loading screens hand over
 * to the next scene. The conversion is tested directly from a table; the screens run frame by
 * frame in a fixture. RegisterTarget must first make the target scene known by name, or the switch
 * cannot happen. RunSplash then records the bar until the current scene's name changes, and the
 * timing test judges that record.
 */
#include "game/frontend/load_progress.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "game/frontend/loading.h"
#include "game/frontend/splash_screen.h"
#include "game/game_fixture.h"

namespace {

using testing_support::GameFixture;

// Below 0.9 the percentage is cut, not rounded: 0.8999 is 89.99 and shows 89. At 0.9 the bar jumps
// straight to 100 and activation is allowed, so 90 to 99 never appear.
TEST(LoadProgress, BarValuesAreWholeBelowNinetyThenOneHundred) {
  struct Case {
    float progress;
    float bar;
    bool allow;
  } cases[] = {{0.0f, 0, false}, {0.45f, 45, false}, {0.5f, 50, false}, {0.899f, 89, false},
               {0.8999f, 89, false}, {0.9f, 100, true}};
  for (const auto& c : cases) {
    auto step = game::BarForProgress(c.progress);
    EXPECT_EQ(step.barValue, c.bar) << c.progress;
    EXPECT_EQ(step.allowActivation, c.allow) << c.progress;
  }
}

// A target scene of `stages` stages, so the bar has something to show.
void RegisterTarget(GameFixture& f, const std::string& name, int stages) {
  f.engine.scenes().Register(name, [name, stages](engine::SceneRecipe& r) {
    // The name and the index are captured by value because the stages are built long after this
    // function has returned.
    for (int i = 0; i < stages; ++i) r.AddStage([name, i](engine::Scene& s) { s.CreateObject(name + std::to_string(i)); });
  });
}

// A switchedAt still at -1 after the run means the frame limit was reached without a switch.
struct SplashRun {
  std::vector<float> barValues;  // one per frame, while the splash is current
  double switchedAt = -1;        // game time of the first frame in the new scene
};

SplashRun RunSplash(GameFixture& f, float startTimeScale) {
  RegisterTarget(f, "NewGarageScene", 5);
  f.engine.time().timeScale = startTimeScale;
  engine::Slider* bar = nullptr;
  f.Start([&](engine::Scene& s) {
    auto& barObject = s.CreateObject("LoadingBar");
    bar = &barObject.AddComponent<engine::Slider>();
    bar->maxValue = 100;
    auto& music = s.CreateObject("AD").AddComponent<engine::AudioSource>();
    auto clip = std::make_shared<engine::AudioClip>();
    clip->samples.assign(44100 * 60, 0.0f);
    music.SetClip(clip);
    music.playOnCreated = true;
    auto& splash = s.CreateObject("SplashScreen").AddComponent<game::SplashScreen>();
    splash.AD = &music;
    splash.LoadingBar = bar;
  });
  SplashRun run;
  // At sixty frames a second the limit is ten seconds, so a splash that never switches ends in a
  // failed check and not in an endless loop.
  for (int frame = 0; frame < 600 && run.switchedAt < 0; ++frame) {
    f.Frames(1);
    // The name is checked before the bar is read, since the bar belongs to the splash scene and
    // must not be touched once that scene has been replaced.
    if (f.scene().name() == "NewGarageScene") run.switchedAt = f.engine.time().time;
    else run.barValues.push_back(bar->value());
  }
  return run;
}

TEST(SplashScreen, WaitsTwoSecondsThenFillsTheBarAndSwitches) {
  for (float startScale : {1.0f, 0.0f}) {  // entered from a paused game too
    GameFixture f;
    SplashRun run = RunSplash(f, startScale);
    // Fatal on purpose: two seconds are 120 frames, so passing here guarantees the 119 recorded
    // values that are indexed below. It also catches the -1 of a run that never switched.
    ASSERT_GE(run.switchedAt, 2.0) << startScale;
    EXPECT_LT(run.switchedAt, 2.5) << startScale;
    // Zero for the first two seconds, then whole values below 90, then 100.
    int frames2s = 119;
    for (int i = 0; i < frames2s; ++i) ASSERT_EQ(run.barValues[static_cast<std::size_t>(i)], 0) << i;
    // Guards against a bar that leaps from 0 to 100, which every other check in the loop would
    // accept.
    bool sawMiddle = false;
    float last = 0;
    for (float v : run.barValues) {
      EXPECT_EQ(v, std::trunc(v));
      EXPECT_GE(v, last);
      if (v > 0 && v < 90) sawMiddle = true;
      EXPECT_TRUE(v < 90 || v == 100) << v;
      last = v;
    }
    EXPECT_TRUE(sawMiddle);
    EXPECT_EQ(run.barValues.back(), 100);
  }
}

TEST(SplashScreen, StoresTheMusicPositionEveryFrame) {
  GameFixture f;
  RegisterTarget(f, "NewGarageScene", 1);
  engine::AudioSource* music = nullptr;
  f.Start([&](engine::Scene& s) {
    music = &s.CreateObject("AD").AddComponent<engine::AudioSource>();
    auto clip = std::make_shared<engine::AudioClip>();
    clip->samples.assign(44100 * 60, 0.0f);
    music->SetClip(clip);
    music->playOnCreated = true;
    s.CreateObject("SplashScreen").AddComponent<game::SplashScreen>().AD = music;
  });
  // The frame step stores the position the music had reached when the frame began.
  for (int i = 0; i < 30; ++i) {
    double before = music->time();
    f.Frames(1);
    EXPECT_FLOAT_EQ(f.prefs().GetFloat("MUSIC"), static_cast<float>(before));
  }
  // Thirty frames make half a second. The stored position may trail by one frame, about 0.017,
  // which the tolerance of 0.02 covers.
  EXPECT_NEAR(f.prefs().GetFloat("MUSIC"), 0.5f, 0.02f);
}

TEST(SplashScreen, AMissingSceneLeavesTheSplashOnScreen) {
  GameFixture f;  // no "NewGarageScene" registered
  testing_support::LogCapture log;
  f.Start([&](engine::Scene& s) { s.CreateObject("SplashScreen").AddComponent<game::SplashScreen>(); });
  // Three seconds go past the two-second wait, so the load has been attempted and has failed by
  // the time of the checks.
  f.Seconds(3);
  EXPECT_EQ(f.scene().name(), "Fixture");
  EXPECT_TRUE(log.Contains("NewGarageScene"));
}

TEST(Loading, LoadsTheLevelNamedUnderLvl) {
  GameFixture f;
  RegisterTarget(f, "Track7", 3);
  f.prefs().SetString("LVL", "Track7");
  f.engine.time().timeScale = 0;
  f.Start([&](engine::Scene& s) { s.CreateObject("Loading").AddComponent<game::Loading>(); });
  // 1.9 seconds is just short of the wait and the further 0.5 brings it to 2.4, which pins the
  // switch between the two. The clock was stopped beforehand, so the screen must also have set it
  // running.
  f.Seconds(1.9);
  EXPECT_EQ(f.scene().name(), "Fixture");
  f.Seconds(0.5);
  EXPECT_EQ(f.scene().name(), "Track7");
}

}  // namespace
