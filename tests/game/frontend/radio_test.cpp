/*
 * Taps through a radio with six silent tracks and compares its index, label and speaker after each
 * step. Next and Prev move the index within the list, Play puts the track's name on the label, and
 * Stop replaces it with a credit that flashes. The flashing is a sequence running in game time, so
 * it outlives the tap that began it and has to be ended by Play.
 */
#include "game/frontend/radio.h"

#include <gtest/gtest.h>

#include "game/game_fixture.h"

namespace {

using testing_support::GameFixture;
using testing_support::Tap;

// SetUp starts a new scene for each test, so every test begins at track 0 with no flashing under
// way.
class RadioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f.Start([this](engine::Scene& s) {
      radio = &s.CreateObject("Radio").AddComponent<game::Zapt>();
      radio->Radio = &s.CreateObject("Speaker").AddComponent<engine::AudioSource>();
      for (int i = 0; i < 6; ++i) {
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = "Track " + std::to_string(i);
        // Twenty seconds of samples outlast each test, so no track runs out by itself.
        clip->samples.assign(44100 * 20, 0.0f);
        radio->Musics.push_back(clip);
      }
      auto& label = s.CreateObject("MusicName");
      radio->MusicName = &label.AddComponent<engine::Text>();
      // Pairs each field of the radio with a button name and position; the spacing of 300 keeps
      // the buttons apart for tapping.
      struct Slot {
        engine::Ref<engine::Button>* field;
        const char* name;
        float x;
      } slots[] = {{&radio->Play, "Play", -450}, {&radio->Stop, "Stop", -150},
                   {&radio->Next, "Next", 150}, {&radio->Prev, "Prev", 450}};
      for (const auto& slot : slots) {
        auto& b = testing_support::MakeTestButton(s, slot.name);
        b.gameObject().GetComponent<engine::Widget>()->position = {slot.x, 0};
        *slot.field = &b;
      }
    });
  }
  GameFixture f;
  game::Zapt* radio = nullptr;
};

TEST_F(RadioTest, NextAndPrevStopAtBothEnds) {
  Tap(f, *radio->Prev);
  EXPECT_EQ(radio->index, 0);
  EXPECT_EQ(radio->MusicName->text, "Track 0");
  // Five taps reach index 5, the last of six tracks; the other two must leave it there and not
  // wrap round to 0.
  for (int i = 0; i < 7; ++i) Tap(f, *radio->Next);
  EXPECT_EQ(radio->index, 5);
  EXPECT_EQ(radio->MusicName->text, "Track 5");
  EXPECT_TRUE(radio->Radio->isPlaying());
  EXPECT_EQ(radio->Radio->clip()->name, "Track 5");
}

TEST_F(RadioTest, StopFlashesTheCreditAndPlayEndsVisible) {
  Tap(f, *radio->Play);
  Tap(f, *radio->Stop);
  EXPECT_EQ(radio->MusicName->text, "Brumeval Game Studio");
  EXPECT_FALSE(radio->Radio->isPlaying());
  EXPECT_TRUE(radio->textBlink);
  // It flashes: hidden and shown within a second.
  bool hidden = false, shown = false;
  // Each frame marks one of the two flags, chosen by whether the label is active, so both end up
  // true only if it was seen in both states.
  for (int i = 0; i < 60; ++i) {
    f.Frames(1);
    (radio->MusicName->gameObject().activeSelf() ? shown : hidden) = true;
  }
  EXPECT_TRUE(hidden);
  EXPECT_TRUE(shown);
  Tap(f, *radio->Play);
  EXPECT_EQ(radio->MusicName->text, "Track 0");
  EXPECT_TRUE(radio->Radio->isPlaying());
  // Within half a second it stops flashing and stays visible.
  f.Seconds(0.55);
  for (int i = 0; i < 90; ++i) {
    f.Frames(1);
    ASSERT_TRUE(radio->MusicName->gameObject().activeSelf()) << i;
  }
  // The sequence has really finished, and is not just in a visible phase.
  EXPECT_FALSE(radio->hasSequences());
}

TEST_F(RadioTest, FlashingWaitsInGameTime) {
  Tap(f, *radio->Stop);
  f.engine.time().timeScale = 0;
  // The phase of the flashing at this moment is not fixed, so the test remembers it and asks only
  // that it stays the same while the clock stands still.
  bool before = radio->MusicName->gameObject().activeSelf();
  f.Seconds(2);
  EXPECT_EQ(radio->MusicName->gameObject().activeSelf(), before);
}

}  // namespace
