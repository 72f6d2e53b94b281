/*
 * Checks how the mixer turns playing sources into interleaved stereo and how its limiter holds
 * loud sums down. Stream stands in for a sound driver: each Update takes some of the previous mix
 * as heard, then asks Mixer::Mix for a new one that replaces the unheard rest. The tests then read
 * either what was heard or the newest mix. SteadyClip and CountingGenerator give sources whose
 * samples are known beforehand, so levels, gaps and repeats can be compared with plain numbers.
 */
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"

namespace {

using engine::AudioSource;
using engine::MasterLimiter;
using engine::Mixer;

std::shared_ptr<const engine::AudioClip> SteadyClip(double seconds, float value) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->samples.assign(static_cast<std::size_t>(seconds * clip->sampleRate), value);
  return clip;
}

// Counts the samples it is asked for: sample n is n / 1e6, so a sample heard twice or
// skipped shows in the stream.
class CountingGenerator : public engine::SoundGenerator {
 public:
  void Render(float* out, int frames) override {
    for (int i = 0; i < frames; ++i) out[i] = static_cast<float>(next_++) * 1e-6f;
    asked_ += frames;
  }
  int asked() const { return asked_; }

 private:
  int next_ = 0;
  int asked_ = 0;
};

// A driver that plays part of each mix before the next one replaces the rest.
struct Stream {
  Mixer mixer;
  std::vector<float> heard;  // interleaved stereo, as the speaker got it
  uint32_t queued = 0;
  const std::vector<float>* last = nullptr;

  // The copy into heard comes before Mix, because last points at the vector Mix returned earlier
  // and the next call may refill it. The first Update has no earlier mix, so its play counts for
  // nothing; afterwards play is capped at what was queued.
  void Update(const std::vector<AudioSource*>& sources, uint32_t play, uint32_t ahead) {
    const uint32_t played = last ? std::min(play, queued) : 0;
    if (last) heard.insert(heard.end(), last->begin(), last->begin() + 2 * played);
    last = &mixer.Mix(sources, played, ahead);
    queued = ahead;
  }
  float Peak() const {
    float peak = 0;
    for (float s : heard) peak = std::max(peak, std::abs(s));
    return peak;
  }
};

TEST(Mixer, AGeneratorIsAskedForEachSampleOnceAndHeardInOrder) {
  auto generator = std::make_shared<CountingGenerator>();
  AudioSource source;
  source.SetGenerator(generator);
  source.Play();
  std::vector<AudioSource*> sources{&source};
  Stream stream;
  // Frames of uneven length, with the queue running further ahead on some.
  const uint32_t plays[] = {700, 300, 1200, 50, 900, 2000, 700};
  // A play count divisible by 3 queues 5000 frames, any other 3528. The first 700 is not heard, so
  // with the last Update 300 + 1200 + 50 + 900 + 2000 + 700 + 700 = 5850 frames are, enough to
  // pass the length check below.
  for (uint32_t play : plays) stream.Update(sources, play, play % 3 ? 3528 : 5000);
  stream.Update(sources, 700, 3528);
  ASSERT_GT(stream.heard.size(), 2u * 5000);
  for (std::size_t i = 0; i < stream.heard.size() / 2; ++i) {
    ASSERT_FLOAT_EQ(stream.heard[2 * i], static_cast<float>(i) * 1e-6f) << "frame " << i;
    ASSERT_EQ(stream.heard[2 * i], stream.heard[2 * i + 1]);
  }
  // Made no further ahead than the longest queue.
  EXPECT_LE(generator->asked(), static_cast<int>(stream.heard.size() / 2) + 5000);
}

TEST(Mixer, AGeneratorThatStopsAndStartsAgainGoesOnWithNewSamples) {
  auto generator = std::make_shared<CountingGenerator>();
  AudioSource source;
  source.SetGenerator(generator);
  source.Play();
  std::vector<AudioSource*> sources{&source};
  Stream stream;
  stream.Update(sources, 0, 1000);
  stream.Update(sources, 400, 1000);
  source.Stop();
  stream.Update(sources, 400, 1000);
  EXPECT_EQ(stream.last->at(0), 0.0f) << "a stopped generator is silent at once";
  source.Play();
  // The generator made samples 0 to 999, then 1000 to 1399 to fill up the queue after 400 were
  // played. Playing again therefore starts at 1400, although only the first 800 were heard.
  stream.Update(sources, 400, 1000);
  EXPECT_FLOAT_EQ(stream.last->at(0), 1400 * 1e-6f) << "what was made and never heard is dropped";
}

TEST(Mixer, BalanceSendsASourceToOneSide) {
  AudioSource source;
  source.SetClip(SteadyClip(1, 0.25f));
  source.Play();
  std::vector<AudioSource*> sources{&source};
  Mixer mixer;
  struct Case {
    float pan, left, right;
  } cases[] = {{0, 0.25f, 0.25f}, {-1, 0.25f, 0}, {1, 0, 0.25f}, {0.5f, 0.125f, 0.25f}};
  // Pan lowers the far side only and leaves the near one at full level: at 0.5 the left is 0.25 *
  // (1 - 0.5) = 0.125 and the right stays 0.25.
  for (const Case& c : cases) {
    source.pan = c.pan;
    const auto& mix = mixer.Mix(sources, 0, 64);
    EXPECT_FLOAT_EQ(mix[0], c.left) << c.pan;
    EXPECT_FLOAT_EQ(mix[1], c.right) << c.pan;
  }
}

TEST(MasterLimiter, SoundUnderTheThresholdPassesBitForBit) {
  MasterLimiter limiter;
  std::vector<float> buffer;
  for (int i = 0; i < 4410; ++i) buffer.push_back(0.69f * std::sin(i * 0.05f));
  std::vector<float> limited = buffer;
  limiter.Process(limited);
  EXPECT_EQ(limited, buffer);
  EXPECT_EQ(limiter.gain(), 1.0f);
}

TEST(MasterLimiter, NothingComesOutAboveTheCeilingWhateverGoesIn) {
  // Full-scale clips, several at once, a sudden crash on top of a loud drone.
  AudioSource drone, crash, radio;
  drone.SetClip(SteadyClip(3, 0.9f));
  drone.loop = true;
  radio.SetClip(SteadyClip(3, -0.6f));
  radio.volume = 1.5f;
  radio.loop = true;
  crash.SetClip(SteadyClip(0.05, 1.0f));
  crash.volume = 3;
  drone.Play();
  radio.Play();
  std::vector<AudioSource*> sources{&drone, &radio, &crash};
  Stream stream;
  // The drone (0.9) and the radio (-0.6 * 1.5 = -0.9) cancel while both play, so the first crash
  // reaches the limiter at 3. With the radio stopped at frame 30, the second arrives at 0.9 + 3 =
  // 3.9.
  for (int frame = 0; frame < 120; ++frame) {
    if (frame == 20 || frame == 40) crash.Play();
    if (frame == 30) radio.Stop();
    stream.Update(sources, 735, 3528);
  }
  EXPECT_LE(stream.Peak(), MasterLimiter::kCeiling);
  EXPECT_GT(stream.Peak(), MasterLimiter::kThreshold) << "the loud stretches are still loud";
  // A second after the crash, with the radio gone, the drone alone (0.9) sits at the threshold.
  EXPECT_NEAR(std::abs(stream.heard[stream.heard.size() - 2]), MasterLimiter::kThreshold, 0.01f);
}

TEST(MasterLimiter, GainComesBackOnceTheLoudPartHasPassed) {
  AudioSource loud, quiet;
  loud.SetClip(SteadyClip(0.1, 2.0f));
  quiet.SetClip(SteadyClip(3, 0.3f));
  loud.Play();
  quiet.Play();
  std::vector<AudioSource*> sources{&loud, &quiet};
  Stream stream;
  // The sum starts at 2.3, far over the ceiling. The last sample can only equal 0.3 if the gain
  // has climbed all the way back to 1.
  for (int frame = 0; frame < 120; ++frame) stream.Update(sources, 735, 3528);
  EXPECT_LE(stream.Peak(), MasterLimiter::kCeiling);
  EXPECT_FLOAT_EQ(stream.heard.back(), 0.3f) << "a second and a half after the loud part, the quiet one is heard as it is";
}

}  // namespace
