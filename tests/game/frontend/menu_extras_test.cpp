/*
 * Builds small front-end scenes in a headless engine and checks what a player would see, hear or
 * leave behind in the store. The scene callback handed to `GameFixture::Start` wires components to
 * labels, panels and buttons before the first frame runs. After that a test steps frames, taps
 * buttons or calls a component directly, then reads public fields and preferences. Preferences
 * belong to the fixture's engine, not to a scene, so tests that call `Start` repeatedly under new
 * names carry stored values from one start to the next.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/audio_source.h"
#include "game/frontend/button_click_sound.h"
#include "game/frontend/coin_label.h"
#include "game/frontend/help_manager.h"
#include "game/frontend/open_url.h"
#include "game/frontend/pause.h"
#include "game/frontend/radio.h"
#include "game/frontend/random_message.h"
#include "game/frontend/rate_us.h"
#include "game/game_fixture.h"

namespace {

using testing_support::GameFixture;
using testing_support::Tap;

// Grouping counts from the right, so 999 stays as it is while 1234567 becomes 1,234,567. A
// negative balance shows as 0, surrounding spaces are tolerated, and 2147483647 is the largest
// signed 32-bit value.
TEST(CoinLabel, GroupsThousandsAndShowsZeroForNothingOrDebt) {
  struct Case {
    const char* stored;
    const char* shown;
  } cases[] = {{"0", "0"},       {"7", "7"},       {"999", "999"},         {"1000", "1,000"},
               {"2000", "2,000"}, {"1234567", "1,234,567"}, {"-50", "0"}, {"2147483647", "2,147,483,647"},
               {" 42 ", "42"}};
  for (const auto& c : cases) {
    GameFixture f;
    // Both entries must be stored before `Start`, because the components already run a frame
    // inside it.
    f.SetScrambled("FIRST_11212", "A");
    f.SetScrambled("REKT", c.stored);
    engine::Text* label = nullptr;
    f.Start([&](engine::Scene& s) {
      auto& prefs = s.CreateObject("SaveStore").AddComponent<game::ScrambledPrefs>();
      label = &s.CreateObject("TXT").AddComponent<engine::Text>();
      auto& coins = s.CreateObject("Coins").AddComponent<game::REKT_>();
      coins.prefs = &prefs;
      coins.TXT = label;
    });
    f.engine.drawList();  // the label is written for the picture
    EXPECT_EQ(label->text, c.shown) << c.stored;
  }
}

TEST(CoinLabel, KeepsItsTextWhenTheBalanceCannotBeRead) {
  GameFixture f;
  f.SetScrambled("FIRST_11212", "A");
  f.SetScrambled("REKT", "1500");
  engine::Text* label = nullptr;
  f.Start([&](engine::Scene& s) {
    auto& prefs = s.CreateObject("SaveStore").AddComponent<game::ScrambledPrefs>();
    label = &s.CreateObject("TXT").AddComponent<engine::Text>();
    auto& coins = s.CreateObject("Coins").AddComponent<game::REKT_>();
    coins.prefs = &prefs;
    coins.TXT = label;
  });
  testing_support::LogCapture quiet;
  // The first text is the display form rather than the stored form, the second has no digits, and
  // the third is all digits but above 2147483647.
  for (const char* bad : {"1,000", "abc", "99999999999"}) {
    f.SetScrambled("REKT", bad);
    f.Frames(1);
    EXPECT_EQ(label->text, "1,500") << bad;
  }
  // Bypasses `SetScrambled` so that the key is scrambled but the value is not. The loop above
  // fails on text that unscrambles; this entry fails one step earlier.
  f.prefs().SetString(game::Scramble("REKT"), "not*base64");
  f.Frames(1);
  EXPECT_EQ(label->text, "1,500");
}

TEST(RateUs, ShowsThePanelOnTheFifthStartOnly) {
  GameFixture f;
  for (int start = 1; start <= 8; ++start) {
    engine::GameObject* panel = nullptr;
    f.Start([&](engine::Scene& s) {
      panel = &testing_support::MakeTestCanvas(s, "RateUS");
      // Hidden by hand first, so a visible panel after `Start` has to be the component's doing.
      panel->SetActive(false);
      auto& rate = s.CreateObject("Rate").AddComponent<game::RateUs>();
      rate.RateUS = panel;
      rate.CloseRate = &testing_support::MakeTestButton(s, "CloseRate", panel);
    }, "Start" + std::to_string(start));
    EXPECT_EQ(panel->activeSelf(), start == 5) << start;
    if (start == 5) {
      // The stored count runs one ahead of the starts: 6 after the fifth, 9 after the eighth.
      // Closing the panel does not disturb it.
      EXPECT_EQ(f.prefs().GetInt("RateUS"), 6);
      Tap(f, *panel->FindChild("CloseRate")->GetComponent<engine::Button>());
      EXPECT_FALSE(panel->activeSelf());
    }
  }
  EXPECT_EQ(f.prefs().GetInt("RateUS"), 9);
}

TEST(HelpManager, ShowsUntilOkHasBeenPressedOnce) {
  GameFixture f;
  for (int start = 1; start <= 3; ++start) {
    engine::GameObject* panel = nullptr;
    engine::Button* ok = nullptr;
    f.Start([&](engine::Scene& s) {
      panel = &testing_support::MakeTestCanvas(s, "HelpUI");
      panel->SetActive(false);
      auto& help = s.CreateObject("Help").AddComponent<game::HelpManager>();
      help.HelpUI = panel;
      ok = &testing_support::MakeTestButton(s, "OK", panel);
      help.OK = ok;
    }, "Start" + std::to_string(start));
    // Start 1 leaves the panel unanswered, so start 2 shows it again. The tap there stores 1 under
    // "Help", which keeps the panel hidden at start 3.
    EXPECT_EQ(panel->activeSelf(), start <= 2) << start;
    if (start == 2) {
      Tap(f, *ok);
      EXPECT_FALSE(panel->activeSelf());
      EXPECT_EQ(f.prefs().GetInt("Help"), 1);
    }
  }
}

TEST(RandomMessage, ShowsOneOfItsMessagesOnItsOwnLabel) {
  GameFixture f;
  std::set<std::string> seen;
  // With even draws, the chance of missing a given message in 40 starts is (2/3)^40, about one in
  // eleven million. Comparing whole sets also fails on a label left with some other text.
  for (int start = 0; start < 40; ++start) {
    engine::Text* label = nullptr;
    f.Start([&](engine::Scene& s) {
      auto& object = s.CreateObject("Tip");
      label = &object.AddComponent<engine::Text>();
      object.AddComponent<game::Msges>().Msgs = {"one", "two", "three"};
    }, "Start" + std::to_string(start));
    seen.insert(label->text);
  }
  EXPECT_EQ(seen, (std::set<std::string>{"one", "two", "three"}));
}

TEST(Pause, HoldsTheGameStillUntilResume) {
  GameFixture f;
  game::Pause* pause = nullptr;
  f.Start([&](engine::Scene& s) {
    auto& panel = s.CreateObject("PausePanel");
    pause = &panel.AddComponent<game::Pause>();
    // Inactive while the scene is built, so that the hold begins with the activation below and not
    // during `Start`.
    panel.SetActive(false);
  });
  pause->gameObject().SetActive(true);
  for (int i = 0; i < 5; ++i) {
    // Resetting the scale before each frame means that setting it to 0 once, on activation, would
    // not pass; the component has to write it again in every frame.
    f.engine.time().timeScale = 1;  // something else tries to run the game
    f.Frames(1);
    EXPECT_EQ(f.engine.time().timeScale, 0.0f);
  }
  pause->Resume();
  EXPECT_EQ(f.engine.time().timeScale, 1.0f);
  EXPECT_FALSE(pause->gameObject().activeSelf());
  // Two further frames show that the hidden panel no longer pulls the scale back to 0.
  f.Frames(2);
  EXPECT_EQ(f.engine.time().timeScale, 1.0f);
}

TEST(OpenUrl, OpensOnlyWebAndStoreLinksWithoutAShell) {
  GameFixture f;
  std::vector<std::vector<std::string>> launched;
  // The recording launcher stands in for the real one, so no browser opens. Returning true reports
  // a successful launch.
  f.engine.app().SetLauncher([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  game::OpenURL* links = nullptr;
  f.Start([&](engine::Scene& s) { links = &s.CreateObject("Links").AddComponent<game::OpenURL>(); });
  testing_support::LogCapture log;
  for (const char* url : {"https://example.org/kamion", "http://example.org", "market://details?id=x"})
    links->OpenTab(url);
  // Other schemes, a space or newline inside a web address, shell text, an empty string and
  // something shaped like an option must not reach the launcher.
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "https://x.org/a b", "; rm -rf ~",
                          "https://x.org/\nevil", "", "--help"})
    links->OpenTab(url);
  // Fatal on a wrong count, because the lines below index entries 0 and 2.
  ASSERT_EQ(launched.size(), 3u);
  // Program and address arrive as separate arguments, so there is no command line for a shell to
  // split.
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://example.org/kamion"}));
  EXPECT_EQ(launched[2][1], "market://details?id=x");
  EXPECT_TRUE(log.Contains("file:///etc/passwd"));
}

}  // namespace

namespace {

TEST(ButtonClickSound, EveryButtonClicksAlsoOnesOnHiddenPages) {
  testing_support::GameFixture f;
  engine::AudioSource* click = nullptr;
  engine::Button* shown = nullptr;
  engine::Button* onHiddenPage = nullptr;
  f.Start([&](engine::Scene& s) {
    shown = &testing_support::MakeTestButton(s, "Shown");
    onHiddenPage = &testing_support::MakeTestButton(s, "Later");
    // The button sits on its own canvas, and hiding that parent before the first frame makes it
    // inactive when the click sound component starts.
    onHiddenPage->gameObject().parent()->SetActive(false);
    click = &s.CreateObject("Click").AddComponent<engine::AudioSource>();
    auto clip = std::make_shared<engine::AudioClip>();
    // One second of silence, long enough to be still playing after the two frames a tap takes.
    clip->samples.assign(44100, 0.0f);
    click->SetClip(clip);
    s.CreateObject("ButtonClicks").AddComponent<game::ButtonClickSound>().Click = click;
  });
  EXPECT_FALSE(click->isPlaying());
  testing_support::Tap(f, *shown);
  EXPECT_TRUE(click->isPlaying());
  // Silenced first, so the final check can only be met by the second button's own click.
  click->Stop();
  onHiddenPage->gameObject().parent()->SetActive(true);
  f.Frames(1);
  testing_support::Tap(f, *onHiddenPage);
  EXPECT_TRUE(click->isPlaying());
}

}  // namespace
