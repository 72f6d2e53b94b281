// The playback model without a sound device: the position moves on with real frame
// time while playing, whatever the time scale; loops wrap; a clip played once stops.
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace engine {
namespace {
using fixture::EngineFixture;

// Seconds per frame in these tests, so five frames move a playing clip to 0.5.
constexpr double kTick = 0.1;

// 100 samples at a rate of 100 last exactly one second, so a position in seconds is also the
// fraction of the clip played.
std::shared_ptr<const AudioClip> OneSecondClip() {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "horn";
  clip->sampleRate = 100;
  clip->samples.assign(100, 0.25f);
  return clip;
}

struct AudioCase {
  const char* name;
  // "play", "pause", "unpause", "stop", "hide", "show", "loop", "scale S", "frames N"
  // (of 0.1 s), "stall S" (one frame of S seconds).
  std::vector<std::string> steps;
  // Seconds into the clip after the last step. Twelve frames of a loop give 1.2 - 1 = 0.2, while
  // the same frames played once end at 0, because reaching the end rewinds the clip.
  double position;
  bool playing;
};

// The time scale rows expect the same 0.5 as normal speed. The 1.5 s stall wraps once to 0.5, a
// result that a cap on long frames would change. In the last row, showing the object again does
// not resume the sound.
const AudioCase kAudioCases[] = {
    {"plays on frame time", {"play", "frames 5"}, 0.5, true},
    {"plays on real time with the clock stopped", {"scale 0", "play", "frames 5"}, 0.5, true},
    {"plays on real time in slow motion", {"scale 0.25", "play", "frames 5"}, 0.5, true},
    {"a long frame counts in full", {"loop", "play", "stall 1.5"}, 0.5, true},
    {"not before it is played", {"frames 5"}, 0, false},
    {"paused holds its place", {"play", "frames 3", "pause", "frames 5"}, 0.3, false},
    {"unpaused goes on from there", {"play", "frames 3", "pause", "frames 5", "unpause", "frames 2"}, 0.5, true},
    {"played again after a pause goes on from there", {"play", "frames 3", "pause", "frames 2", "play", "frames 1"},
     0.4, true},
    {"a loop wraps", {"loop", "play", "frames 12"}, 0.2, true},
    {"played once, it stops at its end", {"play", "frames 12"}, 0, false},
    {"stopped goes back to the start", {"play", "frames 3", "stop", "frames 2"}, 0, false},
    {"hidden stops it", {"play", "frames 3", "hide", "show", "frames 2"}, 0, false},
};

// Each case builds its own Radio, so no position, loop flag or time scale leaks into the next one.
class Radio {
 public:
  Radio() {
    f.Start([this](Scene& s) {
      source = &s.CreateObject("Radio").AddComponent<AudioSource>();
      source->SetClip(OneSecondClip());
    });
  }
  // A step without a number leaves arg at 0. For "frames" the number is a count of 0.1 s frames,
  // for "stall" it is the length of a single frame.
  void Run(const std::string& step) {
    std::istringstream in(step);
    std::string verb;
    double arg = 0;
    in >> verb >> arg;
    if (verb == "play") source->Play();
    else if (verb == "pause") source->Pause();
    else if (verb == "unpause") source->UnPause();
    else if (verb == "stop") source->Stop();
    else if (verb == "loop") source->loop = true;
    else if (verb == "hide" || verb == "show") source->gameObject().SetActive(verb == "show");
    else if (verb == "scale") f.engine.time().timeScale = static_cast<float>(arg);
    else if (verb == "frames") f.Frames(static_cast<int>(arg), kTick);
    else if (verb == "stall") f.Frames(1, arg);
    else FAIL() << "unknown step: " << step;
  }
  EngineFixture f;
  AudioSource* source = nullptr;
};

TEST(AudioSource, PositionFollowsRealFrameTimeWhilePlaying) {
  for (const AudioCase& c : kAudioCases) {
    SCOPED_TRACE(c.name);
    Radio radio;
    for (const auto& step : c.steps) radio.Run(step);
    // The margin absorbs rounding, since repeated steps of 0.1 do not add up exactly in a double:
    // three of them give slightly more than 0.3.
    EXPECT_NEAR(radio.source->time(), c.position, 1e-9);
    EXPECT_EQ(radio.source->isPlaying(), c.playing);
  }
}

TEST(AudioSource, PlayOnCreatedStartsWhenTheObjectIsFirstShown) {
  EngineFixture f;
  AudioSource* source = nullptr;
  f.Start([&](Scene& s) {
    auto& jingle = s.CreateObject("Jingle");
    source = &jingle.AddComponent<AudioSource>();
    source->SetClip(OneSecondClip());
    source->playOnCreated = true;
    // Hidden before the scene start is over, so the source's creation is put off until the object
    // is shown.
    jingle.SetActive(false);
  });
  f.Frames(3, kTick);
  EXPECT_FALSE(source->isPlaying());
  source->gameObject().SetActive(true);
  // Checked before any frame runs: showing the object must start the clip at once.
  EXPECT_TRUE(source->isPlaying());
  f.Frames(2, kTick);
  // Only the two frames after showing count; the three while hidden add nothing.
  EXPECT_NEAR(source->time(), 0.2, 1e-9);
}

}  // namespace
}  // namespace engine
