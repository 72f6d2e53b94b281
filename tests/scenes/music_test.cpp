#include "scenes/content/music.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace {

using Clip = std::shared_ptr<const engine::AudioClip>;

// The cached clips are the engine's.
struct Game {
  engine::Engine engine{std::make_unique<engine::HeadlessPlatform>(), nullptr};
};

double Rms(const engine::AudioClip& clip) {
  double sum = 0;
  for (float s : clip.samples) sum += static_cast<double>(s) * s;
  return clip.samples.empty() ? 0 : std::sqrt(sum / clip.samples.size());
}

// Every clip the game plays must be well formed: in range, audible, whole frames.
void ExpectPlayable(const engine::AudioClip& clip) {
  SCOPED_TRACE(clip.name);
  EXPECT_EQ(clip.sampleRate, 44100);
  ASSERT_GE(clip.channels, 1);
  ASSERT_LE(clip.channels, 2);
  EXPECT_EQ(clip.samples.size() % clip.channels, 0u);
  ASSERT_FALSE(clip.samples.empty());
  for (float s : clip.samples) {
    ASSERT_TRUE(std::isfinite(s));
    ASSERT_LE(std::abs(s), 1.0f);
  }
  EXPECT_GT(Rms(clip), 0.02);
}

// The loudest sample found in [from, to) seconds.
float PeakBetween(const engine::AudioClip& clip, double from, double to) {
  const auto begin = static_cast<std::size_t>(from * clip.sampleRate) * clip.channels;
  const auto end = std::min(clip.samples.size(), static_cast<std::size_t>(to * clip.sampleRate) * clip.channels);
  float peak = 0;
  for (std::size_t i = begin; i < end; ++i) peak = std::max(peak, std::abs(clip.samples[i]));
  return peak;
}

TEST(TitleMusic, IsALoopOfHalfAMinuteOrSo) {
  Game game;
  Clip title = content::TitleMusic(game.engine);
  ASSERT_NE(title, nullptr);
  ExpectPlayable(*title);
  EXPECT_GE(title->length(), 30.0);
  EXPECT_LE(title->length(), 40.0);
  EXPECT_FALSE(title->name.empty());
}

TEST(TitleMusic, HasNoGapsAndNoClickAtTheLoopPoint) {
  Game game;
  Clip title = content::TitleMusic(game.engine);
  // Music throughout: no stretch of a second is near silence.
  for (double t = 0; t + 1 <= title->length(); t += 1) EXPECT_GT(PeakBetween(*title, t, t + 1), 0.05) << "at " << t;
  // Wrapping from the last sample to the first is no bigger a jump than the music
  // makes on its own.
  float biggestStep = 0;
  for (std::size_t i = 1; i < title->samples.size(); ++i) {
    biggestStep = std::max(biggestStep, std::abs(title->samples[i] - title->samples[i - 1]));
  }
  EXPECT_LE(std::abs(title->samples.front() - title->samples.back()), biggestStep);
}

TEST(RadioTracks, AreSixDistinctShortTracksWithDisplayNames) {
  Game game;
  std::set<std::string> names;
  std::vector<Clip> tracks;
  for (int i = 0; i < content::kRadioTrackCount; ++i) {
    Clip track = content::RadioTrack(game.engine, i);
    ASSERT_NE(track, nullptr) << i;
    ExpectPlayable(*track);
    EXPECT_GE(track->length(), 15.0) << track->name;
    EXPECT_LE(track->length(), 25.0) << track->name;
    // The radio display shows the name: printable ASCII, short enough for one line.
    EXPECT_FALSE(track->name.empty());
    EXPECT_LE(track->name.size(), 20u) << track->name;
    for (char c : track->name) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << track->name;
    names.insert(track->name);
    for (const Clip& other : tracks) EXPECT_NE(track->samples, other->samples) << track->name << " / " << other->name;
    tracks.push_back(track);
  }
  EXPECT_EQ(names.size(), static_cast<std::size_t>(content::kRadioTrackCount));
  EXPECT_EQ(names.count(content::TitleMusic(game.engine)->name), 0u);
}

TEST(RadioTracks, NeverDropOutAndLeaveRoomUnderFullScale) {
  Game game;
  for (int i = 0; i < content::kRadioTrackCount; ++i) {
    Clip track = content::RadioTrack(game.engine, i);
    SCOPED_TRACE(track->name);
    // No 20 ms anywhere in a track falls to near silence (-50 dBFS): the tune goes on
    // between its hits.
    const auto window = static_cast<std::size_t>(0.02 * track->sampleRate) * track->channels;
    for (std::size_t at = 0; at + window <= track->samples.size(); at += window) {
      double sum = 0;
      for (std::size_t k = at; k < at + window; ++k) sum += static_cast<double>(track->samples[k]) * track->samples[k];
      ASSERT_GT(std::sqrt(sum / window), 0.00316) << "at " << static_cast<double>(at) / track->channels / track->sampleRate << " s";
    }
    EXPECT_LE(PeakBetween(*track, 0, track->length()), 0.71f);
  }
}

TEST(RadioTracks, OutOfRangeIndexHasNoTrack) {
  Game game;
  for (int index : {-1, content::kRadioTrackCount, 100}) EXPECT_EQ(content::RadioTrack(game.engine, index), nullptr) << index;
}

TEST(ClickSound, IsAShortTickThatFadesOut) {
  Game game;
  Clip click = content::ClickSound(game.engine);
  ASSERT_NE(click, nullptr);
  ExpectPlayable(*click);
  EXPECT_GE(click->length(), 0.02);
  EXPECT_LE(click->length(), 0.06);
  // Loud at the start, gone by the end: no click at the end of the click.
  EXPECT_GT(PeakBetween(*click, 0, 0.005), 0.3);
  EXPECT_LT(PeakBetween(*click, click->length() - 0.005, click->length()), 0.01);
}

TEST(MusicCache, HandsOutOneClipAndBuildsTheSameAgain) {
  Game game;
  EXPECT_EQ(content::TitleMusic(game.engine), content::TitleMusic(game.engine));
  EXPECT_EQ(content::RadioTrack(game.engine, 2), content::RadioTrack(game.engine, 2));
  EXPECT_EQ(content::ClickSound(game.engine), content::ClickSound(game.engine));
  // A fresh build is a new clip with the same sound: synthesis is deterministic.
  Clip rebuilt = content::BuildRadioTrack(2);
  EXPECT_NE(rebuilt, content::RadioTrack(game.engine, 2));
  EXPECT_EQ(rebuilt->samples, content::RadioTrack(game.engine, 2)->samples);
  // Another engine builds its own, and each goes with its engine.
  std::weak_ptr<const engine::AudioClip> other;
  {
    Game second;
    other = content::RadioTrack(second.engine, 2);
    EXPECT_NE(other.lock(), content::RadioTrack(game.engine, 2));
  }
  EXPECT_TRUE(other.expired());
}

}  // namespace
