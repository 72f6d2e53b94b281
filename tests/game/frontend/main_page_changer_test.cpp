/*
 * Checks that the menu shows one page with its matching camera and changes both as buttons are
 * tapped. Every test calls Build first, which stores the music position, creates pages, cameras
 * and buttons, and starts the scene. Shown() then reads six active flags in a fixed order, to be
 * compared with the constants for each page. The page changer holds the current page as a name and
 * applies it again each frame until the start button is pressed.
 */
#include "game/frontend/main_page_changer.h"

#include <gtest/gtest.h>

#include "game/game_fixture.h"

namespace {

using testing_support::GameFixture;
using testing_support::Tap;

// Each test gets a new instance, so no preference or page carries over; pages stays null until
// Build has run.
class MainPageChangerTest : public ::testing::Test {
 protected:
  // With setMusic false the "MUSIC" entry is not written at all and musicPref is ignored, which is
  // a different case from a stored 0.
  void Build(float musicPref, bool setMusic) {
    if (setMusic) f.prefs().SetFloat("MUSIC", musicPref);
    f.engine.time().timeScale = 0;  // as a paused level leaves it
    f.Start([this](engine::Scene& s) {
      auto& canvas = testing_support::MakeTestCanvas(s, "Canvas");
      auto page = [&](const char* name) {
        auto& p = s.CreateObject(name, &canvas);
        p.AddComponent<engine::Widget>().Stretch();
        return &p;
      };
      pages = &s.CreateObject("MenuPages").AddComponent<game::MainPageChanger>();
      auto& music = s.CreateObject("AD").AddComponent<engine::AudioSource>();
      auto clip = std::make_shared<engine::AudioClip>();
      // Long enough for the 12.5 second start position to lie well inside the clip.
      clip->samples.assign(44100 * 100, 0.0f);
      music.SetClip(clip);
      pages->AD = &music;
      pages->HOME_UI = page("HOME_UI");
      pages->SETTING_UI = page("SETTING_UI");
      pages->TUNING_UI = page("TUNING_UI");
      pages->ABOUT_UI = page("ABOUT_UI");
      pages->MainCamera = &s.CreateObject("MainCamera");
      pages->TuningCamera = &s.CreateObject("TuningCamera");
      // Each button on the page a player would see it on.
      pages->StartBTN = &testing_support::MakeTestButton(s, "StartBTN", pages->HOME_UI.get());
      pages->SettingBTN = &testing_support::MakeTestButton(s, "SettingBTN", pages->HOME_UI.get());
      pages->TuningBTN = &testing_support::MakeTestButton(s, "TuningBTN", pages->HOME_UI.get());
      pages->ExitBTN = &testing_support::MakeTestButton(s, "ExitBTN", pages->HOME_UI.get());
      pages->CloseSetting = &testing_support::MakeTestButton(s, "CloseSetting", pages->SETTING_UI.get());
      pages->TuningBackToHome = &testing_support::MakeTestButton(s, "TuningBackToHome", pages->TUNING_UI.get());
      // Spread the home buttons so each can be tapped.
      float y = -200;
      // Gives the heights -200, -100, 0 and 100 in this order; buttons left on one spot would
      // cover each other and a tap could reach the wrong one.
      for (auto* b : {pages->StartBTN.get(), pages->SettingBTN.get(), pages->TuningBTN.get(), pages->ExitBTN.get()}) {
        b->gameObject().GetComponent<engine::Widget>()->position = {0, y};
        y += 100;
      }
    });
  }
  // home, setting, tuning, main camera, tuning camera, about
  std::array<bool, 6> Shown() {
    // The order must match the one in kHome to kAbout, because the arrays are compared by
    // position.
    return {pages->HOME_UI->activeSelf(),    pages->SETTING_UI->activeSelf(),  pages->TUNING_UI->activeSelf(),
            pages->MainCamera->activeSelf(), pages->TuningCamera->activeSelf(), pages->ABOUT_UI->activeSelf()};
  }
  GameFixture f;
  game::MainPageChanger* pages = nullptr;
};

using Pages = std::array<bool, 6>;
// Only the tuning page uses the tuning camera; the other three keep the main one.
constexpr Pages kHome{true, false, false, true, false, false};
constexpr Pages kSetting{false, true, false, true, false, false};
constexpr Pages kTuning{false, false, true, false, true, false};
constexpr Pages kAbout{false, false, false, true, false, true};

// Build leaves the clock stopped, so the time scale of 1 shows that the menu sets the game running
// again.
TEST_F(MainPageChangerTest, StartsOnHomeWithTheSplashMusicPosition) {
  Build(12.5f, true);
  EXPECT_EQ(Shown(), kHome);
  EXPECT_EQ(f.engine.time().timeScale, 1.0f);
  EXPECT_NEAR(pages->AD->time(), 12.5, 0.001);
}

TEST_F(MainPageChangerTest, MusicStartsAtZeroWithoutASplash) {
  Build(0, false);
  EXPECT_EQ(pages->AD->time(), 0.0);
}

// The order matters: each tap needs its button's page to be showing, so the test returns home
// between pages, and Exit comes last because it stops the engine.
TEST_F(MainPageChangerTest, ButtonsSwitchPagesAndCameras) {
  Build(0, false);
  Tap(f, *pages->SettingBTN);
  EXPECT_EQ(Shown(), kSetting);
  Tap(f, *pages->CloseSetting);
  EXPECT_EQ(Shown(), kHome);
  Tap(f, *pages->TuningBTN);
  EXPECT_EQ(Shown(), kTuning);
  Tap(f, *pages->TuningBackToHome);
  EXPECT_EQ(Shown(), kHome);
  Tap(f, *pages->ExitBTN);
  EXPECT_FALSE(f.engine.running());
}

TEST_F(MainPageChangerTest, ANamedPageIsReappliedEveryFrame) {
  Build(0, false);
  Tap(f, *pages->SettingBTN);
  Tap(f, *pages->CloseSetting);
  pages->ABOUT_UI->SetActive(true);  // a scene binding
  f.Frames(1);
  EXPECT_EQ(Shown(), kHome);
  // Setting the name is enough to change page, without any button, since the next frame applies
  // it.
  pages->PageName = "ABOUT";
  f.Frames(1);
  EXPECT_EQ(Shown(), kAbout);
}

// "RACE" matches none of the pages, so flags changed by others are left alone. Three frames are
// run because on any normal page a single one would have put them back.
TEST_F(MainPageChangerTest, TheStartButtonStopsEnforcingPages) {
  Build(0, false);
  Tap(f, *pages->StartBTN);
  EXPECT_EQ(pages->PageName, "RACE");
  pages->HOME_UI->SetActive(false);  // the start page's scene binding
  pages->ABOUT_UI->SetActive(true);
  f.Frames(3);
  EXPECT_FALSE(pages->HOME_UI->activeSelf());
  EXPECT_TRUE(pages->ABOUT_UI->activeSelf());
}

}  // namespace
