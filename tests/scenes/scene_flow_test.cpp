// The real scenes of the game, started as a player starts them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/save/scramble.h"
#include "scenes/scene_catalog.h"
#include "scenes/scene_names.h"
#include "scenes/tap.h"

namespace {

class GameRun {
 public:
  explicit GameRun(std::unique_ptr<engine::PrefStore> store = nullptr)
      : engine(std::make_unique<engine::HeadlessPlatform>(), std::move(store), 3) {
    engine.app().SetLauncher([](const std::vector<std::string>&) { return true; });
    scenes::RegisterAll(engine.scenes());
    engine.scenes().LoadNow(scenes::kSplash);
  }
  void Frames(int n) {
    for (int i = 0; i < n && engine.running(); ++i) engine.Frame(1.0 / 60);
  }
  // Runs until the named scene is current; false after `seconds`.
  bool RunUntil(const std::string& scene, double seconds) {
    for (int i = 0; i < seconds * 60 && engine.running(); ++i) {
      if (engine.scene()->name() == scene) return true;
      engine.Frame(1.0 / 60);
    }
    return engine.scene()->name() == scene;
  }
  // From the splash, as a first-time player: past the help, START, FREE DRIVE, into the city.
  bool OpenFreeDrive() {
    if (!RunUntil("NewGarageScene", 4)) return false;
    Frames(1);
    Tap("OK");
    Tap("StartBTN");
    Tap("FreeDriveBTN");
    if (!RunUntil("CityLevel", 5)) return false;
    Frames(1);
    return true;
  }
  engine::GameObject& Object(const std::string& name) {
    auto* o = engine.scene()->Find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  void Tap(const std::string& name) { testing_support::TapButton(engine, name); }
  std::string Scrambled(const std::string& key) {
    auto v = game::Unscramble(engine.prefs().GetString(game::Scramble(key)));
    return v ? *v : "<not scrambled>";
  }
  engine::Engine engine;
};

TEST(ColdStart, SplashLoadsTheGarageBehindItsBar) {
  GameRun run;
  EXPECT_EQ(run.engine.scene()->name(), "Splash");
  auto* bar = run.Object("LoadingBar").GetComponent<engine::Slider>();
  std::vector<float> values;
  float musicAtLastSplashFrame = 0;
  while (run.engine.scene()->name() == "Splash" && run.engine.time().time < 5) {
    run.Frames(1);
    if (run.engine.scene()->name() != "Splash") break;
    values.push_back(bar->value());
    musicAtLastSplashFrame = run.engine.prefs().GetFloat("MUSIC");
  }
  ASSERT_EQ(run.engine.scene()->name(), "NewGarageScene");
  EXPECT_GE(run.engine.time().time, 2.0);
  bool sawMiddle = false;
  for (float v : values) {
    EXPECT_EQ(v, std::trunc(v));
    EXPECT_TRUE(v < 90 || v == 100) << v;
    sawMiddle |= v > 0 && v < 90;
  }
  EXPECT_TRUE(sawMiddle);
  EXPECT_EQ(values.back(), 100);
  // The music was stored every frame and the garage music picks it up there.
  EXPECT_NEAR(musicAtLastSplashFrame, run.engine.time().time, 0.1);
  EXPECT_EQ(run.engine.prefs().GetFloat("MUSIC"), musicAtLastSplashFrame);
  run.Frames(1);
  auto* music = run.Object("AD").GetComponent<engine::AudioSource>();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_NEAR(music->time(), musicAtLastSplashFrame, 0.05);

  // Every first-run value, and the home page.
  for (const char* key : {"Tanker2", "Tanker3", "Tanker4", "Tanker5", "Tanker6", "Tanker7", "DRT", "FRI"})
    EXPECT_EQ(run.Scrambled(key), "A") << key;
  EXPECT_EQ(run.Scrambled("Fuel"), "100");
  EXPECT_EQ(run.Scrambled("REKT"), "2000");
  EXPECT_EQ(run.Scrambled("CarName"), "LJHEFJWFJWBF");
  EXPECT_EQ(run.Scrambled("FIRST_11212"), "A");
  EXPECT_TRUE(run.Object("HOME_UI").activeInHierarchy());
  EXPECT_EQ(run.Object("TXT").GetComponent<engine::Text>()->text, "2,000");
}

TEST(Garage, PagesGiftAndModeChoice) {
  GameRun run;
  ASSERT_TRUE(run.RunUntil("NewGarageScene", 4));
  run.Frames(1);
  run.Tap("OK");  // the help panel of a new player
  run.Tap("SettingBTN");
  EXPECT_TRUE(run.Object("SETTING_UI").activeInHierarchy());
  EXPECT_FALSE(run.Object("HOME_UI").activeInHierarchy());
  run.Tap("CloseSetting");
  run.Tap("TuningBTN");
  EXPECT_TRUE(run.Object("TUNING_UI").activeInHierarchy());
  EXPECT_FALSE(run.Object("MainCamera").activeInHierarchy());
  EXPECT_TRUE(run.Object("TuningCamera").activeInHierarchy());
  run.Tap("TuningBackToHome");
  EXPECT_TRUE(run.Object("MainCamera").activeInHierarchy());
  run.Tap("AboutBTN");
  EXPECT_TRUE(run.Object("ABOUT_UI").activeInHierarchy());
  run.Tap("AboutBack");

  run.Tap("FRI_BTN");
  EXPECT_EQ(run.Scrambled("REKT"), "4500");
  EXPECT_FALSE(run.Object("FRI_BTN").activeInHierarchy());
  EXPECT_EQ(run.Object("TXT").GetComponent<engine::Text>()->text, "4,500");

  run.Tap("StartBTN");
  EXPECT_TRUE(run.Object("START_UI").activeInHierarchy());
  run.Tap("RampBTN");
  run.Frames(1);
  EXPECT_EQ(run.engine.scene()->name(), "Loading");
  EXPECT_EQ(run.engine.prefs().GetString("RACE"), "InErtefa");
  EXPECT_EQ(run.engine.prefs().GetString("LVL"), "CityLevel");
  ASSERT_TRUE(run.RunUntil("CityLevel", 3));
  EXPECT_GE(run.engine.time().time, 2.0);
  run.Tap("GarageBTN");
  ASSERT_TRUE(run.RunUntil("NewGarageScene", 4));
  run.Frames(1);
  // Back in the garage: no gift any more, and the music starts where the splash left it.
  EXPECT_FALSE(run.Object("FRI_BTN").activeInHierarchy());
  EXPECT_NEAR(run.Object("AD").GetComponent<engine::AudioSource>()->time(),
              run.engine.prefs().GetFloat("MUSIC"), 0.05);
}

TEST(Level, CameraDrawsWhatIsBeforeItAndTheCityFromStaticBatches) {
  GameRun run;
  ASSERT_TRUE(run.OpenFreeDrive());
  // Headless, the frame's list is worked out when asked for: `list` is the same list,
  // asked for again after frames.
  const engine::DrawList& list = run.engine.drawList();
  // The driving view; the corner map draws through a camera of its own.
  const auto* driving = run.Object("LevelCamera").GetComponent<engine::Camera>();
  const auto* minimap = run.Object("MinimapCamera").GetComponent<engine::Camera>();
  ASSERT_EQ(list.cameras.size(), 2u);
  EXPECT_EQ(list.cameras[0].camera, driving) << "the driving view is drawn first, the corner map over it";
  EXPECT_EQ(list.cameras[1].camera, minimap);
  auto shown = [&](engine::GameObject& o) {
    return list.Shows(*o.GetComponentInChildren<engine::MeshRenderer>(), driving);
  };
  engine::GameObject* car = run.engine.scene()->FindWithTag("_PLAYER");
  ASSERT_NE(car, nullptr);
  // The car stands at the south end of the middle avenue facing north, the road out of
  // town behind it (its ramp is set out in ramp mode only).
  EXPECT_TRUE(shown(*car));
  EXPECT_TRUE(shown(run.Object("City/Area4"))) << "the middle of town, up the avenue";
  EXPECT_TRUE(shown(run.Object("City/Sky")));
  EXPECT_FALSE(shown(run.Object("City/Area9")));
  ASSERT_NE(list.statics, nullptr);
  std::vector<engine::MeshRenderer*> city;
  run.Object("City").GetComponentsInChildren(city);
  EXPECT_EQ(list.statics->instances().size(), city.size()) << "the sky, the ground and the areas' pieces";
  EXPECT_GT(city.size(), 12u);
  const uint64_t batches = list.statics->version();

  // Turned round by a tester's hand, the car faces out of town; the camera behind it follows.
  const engine::Quat south = engine::Quat::Euler({0, 180, 0});
  car->SetRotation(south);
  car->GetComponent<engine::Rigidbody>()->Teleport(car->position(), south);
  run.Frames(60);
  run.engine.drawList();
  EXPECT_TRUE(shown(run.Object("City/Area9")));
  EXPECT_TRUE(shown(*car));
  EXPECT_FALSE(shown(run.Object("City/Area4")));
  EXPECT_TRUE(shown(run.Object("City/Sky")));
  EXPECT_EQ(list.statics->version(), batches) << "nothing static changed, nothing rebuilt";
}

TEST(Level, PauseAndResume) {
  GameRun run;
  ASSERT_TRUE(run.OpenFreeDrive());
  EXPECT_EQ(run.Object("ModeTitle").GetComponent<engine::Text>()->text, "FREE DRIVE");
  run.Tap("PauseBTN");
  run.Frames(2);
  EXPECT_EQ(run.engine.time().timeScale, 0.0f);
  run.Tap("ResumeBTN");
  EXPECT_EQ(run.engine.time().timeScale, 1.0f);
  EXPECT_FALSE(run.Object("PausePanel").activeInHierarchy());
}

// A player who edited the store by hand: the game never crashes, and each handler that
// reads a bad value stops there.
TEST(TamperedStore, BadEntriesNeverCrashTheGame) {
  struct Case {
    const char* name;
    std::function<void(engine::PrefStore&)> tamper;
    const char* coinLabel;  // what the label shows in the garage
    const char* rektAfterGift;
  } cases[] = {
      {"balance grouped", [](engine::PrefStore& s) { s.SetString(game::Scramble("REKT"), game::Scramble("1,000")); },
       "", "1,000"},
      {"balance letters", [](engine::PrefStore& s) { s.SetString(game::Scramble("REKT"), game::Scramble("abc")); },
       "", "abc"},
      {"balance too big",
       [](engine::PrefStore& s) { s.SetString(game::Scramble("REKT"), game::Scramble("99999999999")); }, "",
       "99999999999"},
      {"balance not base64", [](engine::PrefStore& s) { s.SetString(game::Scramble("REKT"), "!!not base64!!"); }, "",
       "<not scrambled>"},
      {"gift flag not base64", [](engine::PrefStore& s) { s.SetString(game::Scramble("FRI"), "%%"); }, "2,000",
       "2000"},
      {"int key holding text", [](engine::PrefStore& s) { s.SetString("RateUS", "many"); s.SetString("Help", "x"); },
       "2,000", "4500"},
      {"music position holding text", [](engine::PrefStore& s) { s.SetString("MUSIC", "late"); }, "2,000", "4500"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto store = engine::PrefStore::Open({});
    // A save that already ran its first start.
    for (const char* key : {"Tanker2", "Tanker3", "Tanker4", "Tanker5", "Tanker6", "Tanker7", "DRT", "FRI"})
      store->SetString(game::Scramble(key), game::Scramble("A"));
    store->SetString(game::Scramble("REKT"), game::Scramble("2000"));
    store->SetString(game::Scramble("FIRST_11212"), game::Scramble("A"));
    c.tamper(*store);
    engine::LogSink previous = engine::SetLogSink([](engine::LogLevel, const std::string&) {});
    GameRun run(std::move(store));
    ASSERT_TRUE(run.RunUntil("NewGarageScene", 4));
    run.Frames(2);
    EXPECT_EQ(run.Object("TXT").GetComponent<engine::Text>()->text, c.coinLabel);
    if (run.Object("HelpUI").activeInHierarchy()) run.Tap("OK");
    if (run.Object("FRI_BTN").activeInHierarchy()) run.Tap("FRI_BTN");
    run.Frames(2);
    EXPECT_EQ(run.Scrambled("REKT"), c.rektAfterGift);
    run.Tap("StartBTN");
    run.Tap("FreeDriveBTN");
    EXPECT_TRUE(run.RunUntil("CityLevel", 5));
    engine::SetLogSink(previous);
  }
}

// Escape, or a phone's back key (which reads as Escape), closes what is on top.
TEST(Garage, EscapeClosesTheOverlayOrLeavesThePageForHome) {
  GameRun run;
  ASSERT_TRUE(run.RunUntil("NewGarageScene", 4));
  run.Frames(1);
  auto escape = [&] {
    run.engine.input().SetKey("escape", true);
    run.Frames(1);
    run.engine.input().SetKey("escape", false);
    run.Frames(1);
  };
  ASSERT_TRUE(run.Object("HelpUI").activeInHierarchy());
  escape();
  EXPECT_FALSE(run.Object("HelpUI").activeInHierarchy()) << "the help panel of a new player";
  const struct {
    const char* open;
    const char* page;
  } pages[] = {{"SettingBTN", "SETTING_UI"}, {"TuningBTN", "TUNING_UI"}, {"AboutBTN", "ABOUT_UI"}, {"StartBTN", "START_UI"}};
  for (const auto& p : pages) {
    SCOPED_TRACE(p.page);
    run.Tap(p.open);
    ASSERT_TRUE(run.Object(p.page).activeInHierarchy());
    escape();
    EXPECT_FALSE(run.Object(p.page).activeInHierarchy());
    EXPECT_TRUE(run.Object("HOME_UI").activeInHierarchy());
    EXPECT_TRUE(run.Object("MainCamera").activeInHierarchy());
  }
  escape();
  EXPECT_TRUE(run.Object("HOME_UI").activeInHierarchy()) << "on HOME it does nothing";
  EXPECT_TRUE(run.engine.running());
}

// F11 switches full screen once a press in every scene of the game.
TEST(DesktopKeys, F11SwitchesFullScreenInEveryScene) {
  GameRun run;
  auto f11 = [&](const std::string& where) {
    SCOPED_TRACE(where);
    ASSERT_EQ(run.engine.scene()->name(), where);
    for (bool want : {true, false}) {
      run.engine.input().SetKey("f11", true);
      run.Frames(1);
      run.engine.input().SetKey("f11", false);
      EXPECT_EQ(run.engine.renderSettings().fullScreen, want);
    }
  };
  run.Frames(1);
  f11(scenes::kSplash);
  ASSERT_TRUE(run.RunUntil("NewGarageScene", 4));
  run.Frames(1);
  f11("NewGarageScene");
  run.Tap("OK");
  run.Tap("StartBTN");
  run.Tap("FreeDriveBTN");
  run.Frames(1);
  f11("Loading");
  ASSERT_TRUE(run.RunUntil("CityLevel", 5));
  run.Frames(1);
  f11("CityLevel");
}

}  // namespace
