#include "engine/sdl/sdl_audio_device.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using engine::AudioSource;

// A clip holding one value per channel throughout.
std::shared_ptr<const engine::AudioClip> SteadyClip(double seconds, std::vector<float> frame, int rate = 44100) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->sampleRate = rate;
  clip->channels = static_cast<int>(frame.size());
  const auto frames = static_cast<std::size_t>(seconds * rate);
  for (std::size_t i = 0; i < frames; ++i) clip->samples.insert(clip->samples.end(), frame.begin(), frame.end());
  return clip;
}

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Sets an environment variable for the life of the object, then puts back what was there.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A device on one SDL audio driver, and a game loop that runs ~5 ms frames. The frame
// time handed to Update is deliberately wrong, ten times the real one: positions must
// follow the driver, not the frame clock.
class AudioDeviceTest : public ::testing::Test {
 protected:
  void Open(const std::string& driver) {
    driver_.emplace("SDL_AUDIODRIVER", driver);
    diskFile_ = fs::temp_directory_path() / ("kamion-audio-test-" + std::to_string(getpid()) + ".raw");
    diskEnv_.emplace("SDL_DISKAUDIOFILE", diskFile_.string());
    device_ = engine::CreateSdlAudioDevice();
    ASSERT_NE(device_, nullptr) << SDL_GetError();
    ASSERT_EQ(std::string(SDL_GetCurrentAudioDriver()), driver) << "SDL audio was already running on another driver";
  }
  void TearDown() override {
    device_.reset();
    fs::remove(diskFile_);
  }

  void Frame() {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    device_->Update(sources_, 0.05);
  }
  // Runs frames until `done`; false if that takes more than a few seconds.
  template <typename Done>
  bool RunUntil(Done done) {
    const auto start = Clock::now();
    while (!done()) {
      if (SecondsSince(start) > 3) return false;
      Frame();
    }
    return true;
  }
  void RunFor(double seconds) {
    const auto start = Clock::now();
    while (SecondsSince(start) < seconds) Frame();
  }

  AudioSource& AddPlaying(std::shared_ptr<const engine::AudioClip> clip, bool loop = false, float volume = 1) {
    auto& source = owned_.emplace_back(std::make_unique<AudioSource>());
    source->SetClip(std::move(clip));
    source->loop = loop;
    source->volume = volume;
    source->Play();
    sources_.push_back(source.get());
    return *source;
  }

  std::unique_ptr<engine::AudioDevice> device_;
  std::vector<AudioSource*> sources_;
  fs::path diskFile_;

 private:
  std::optional<ScopedEnv> driver_;
  std::optional<ScopedEnv> diskEnv_;
  std::vector<std::unique_ptr<AudioSource>> owned_;
};

class AudioDeviceOnDriver : public AudioDeviceTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override { Open(GetParam()); }
};

TEST_P(AudioDeviceOnDriver, PositionMovesWithWhatTheDriverPlayed) {
  AudioSource& source = AddPlaying(SteadyClip(2, {0.1f}));
  const auto start = Clock::now();
  ASSERT_TRUE(RunUntil([&] { return source.time() >= 0.3; })) << "stuck at " << source.time();
  // Never ahead of real time (allowing for the buffer the driver takes at once).
  EXPECT_LE(source.time(), SecondsSince(start) + 0.1);
  EXPECT_TRUE(source.isPlaying());
}

TEST_P(AudioDeviceOnDriver, PausedSourceHoldsItsPositionAndResumesFromIt) {
  AudioSource& source = AddPlaying(SteadyClip(2, {0.1f}));
  ASSERT_TRUE(RunUntil([&] { return source.time() >= 0.1; }));
  source.Pause();
  const double pausedAt = source.time();
  RunFor(0.3);
  EXPECT_EQ(source.time(), pausedAt);
  source.UnPause();
  ASSERT_TRUE(RunUntil([&] { return source.time() >= pausedAt + 0.1; }));
  EXPECT_LT(source.time(), pausedAt + 0.5);
}

TEST_P(AudioDeviceOnDriver, LoopingClipWrapsRoundAndPlaysOn) {
  AudioSource& source = AddPlaying(SteadyClip(0.2, {0.1f}), /*loop=*/true);
  double previous = 0;
  bool wrapped = false;
  ASSERT_TRUE(RunUntil([&] {
    wrapped = wrapped || source.time() < previous;
    previous = source.time();
    return wrapped && source.time() >= 0.05;
  }));
  EXPECT_TRUE(source.isPlaying());
  EXPECT_LT(source.time(), 0.2);
}

TEST_P(AudioDeviceOnDriver, ClipThatDoesNotLoopStopsAtItsEnd) {
  AudioSource& source = AddPlaying(SteadyClip(0.2, {0.1f}));
  const auto start = Clock::now();
  ASSERT_TRUE(RunUntil([&] { return !source.isPlaying(); }));
  EXPECT_GE(SecondsSince(start), 0.15) << "stopped before the clip could have been heard";
  EXPECT_EQ(source.time(), 0);
  RunFor(0.05);
  EXPECT_FALSE(source.isPlaying());
}

TEST_P(AudioDeviceOnDriver, SeekAndRestartPlayFromTheNewPosition) {
  AudioSource& source = AddPlaying(SteadyClip(2, {0.1f}));
  ASSERT_TRUE(RunUntil([&] { return source.time() >= 0.1; }));
  // The driver goes on consuming the old position's sound; none of it counts after a seek.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  source.SetTime(1.5);
  device_->Update(sources_, 0.05);
  EXPECT_EQ(source.time(), 1.5);
  ASSERT_TRUE(RunUntil([&] { return source.time() >= 1.6; }));

  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  source.Stop();
  source.Play();
  device_->Update(sources_, 0.05);
  EXPECT_EQ(source.time(), 0);

  // Play() on a source already playing leaves it where it is, so it keeps moving.
  ASSERT_TRUE(RunUntil([&] {
    source.Play();
    return source.time() >= 0.2;
  }));
}

TEST_P(AudioDeviceOnDriver, SourceThatLeavesTheSceneIsLeftAlone) {
  AudioSource& staying = AddPlaying(SteadyClip(2, {0.1f}));
  AudioSource& leaving = AddPlaying(SteadyClip(2, {0.1f}));
  ASSERT_TRUE(RunUntil([&] { return leaving.time() >= 0.1; }));
  sources_.pop_back();
  const double leftAt = leaving.time();
  const double stayingAt = staying.time();
  RunFor(0.2);
  EXPECT_EQ(leaving.time(), leftAt);
  EXPECT_GT(staying.time(), stayingAt);
}

INSTANTIATE_TEST_SUITE_P(Drivers, AudioDeviceOnDriver, ::testing::Values("dummy", "disk"),
                         [](const auto& info) { return std::string(info.param); });

// The "disk" driver writes what it plays to a file: the device's own format, stereo
// 32-bit float at 44100 Hz.
class DiskAudioDevice : public AudioDeviceTest {
 protected:
  void SetUp() override { Open("disk"); }

  std::vector<std::pair<float, float>> WrittenFrames() {
    device_.reset();  // closes the file
    std::ifstream in(diskFile_, std::ios::binary);
    std::vector<std::pair<float, float>> frames;
    float frame[2];
    while (in.read(reinterpret_cast<char*>(frame), sizeof frame)) frames.emplace_back(frame[0], frame[1]);
    return frames;
  }
};

bool Near(std::pair<float, float> a, std::pair<float, float> b) {
  return std::abs(a.first - b.first) < 1e-4f && std::abs(a.second - b.second) < 1e-4f;
}

TEST_F(DiskAudioDevice, PlaysTheSumOfThePlayingSourcesAtTheirVolumes) {
  // A mono clip plays on both sides.
  AddPlaying(SteadyClip(1, {0.5f}), /*loop=*/true, /*volume=*/0.5f);
  AudioSource& stereo = AddPlaying(SteadyClip(1, {0.2f, -0.2f}), /*loop=*/true);
  RunFor(0.2);
  sources_.erase(sources_.begin());
  RunFor(0.2);
  stereo.Pause();
  RunFor(0.2);
  stereo.UnPause();
  RunFor(0.2);
  sources_.clear();
  RunFor(0.2);

  // The stretches of steady sound in the file, in order, leading silence dropped.
  std::vector<std::pair<float, float>> stretches;
  for (auto frame : WrittenFrames()) {
    if (stretches.empty() && Near(frame, {0, 0})) continue;
    if (stretches.empty() || !Near(frame, stretches.back())) stretches.push_back(frame);
  }
  const std::vector<std::pair<float, float>> expected = {{0.45f, 0.05f}, {0.2f, -0.2f}, {0, 0}, {0.2f, -0.2f}, {0, 0}};
  ASSERT_EQ(stretches.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_TRUE(Near(stretches[i], expected[i]))
        << i << ": " << stretches[i].first << ", " << stretches[i].second;
  }
}

TEST_F(DiskAudioDevice, ClipAtAnotherRateLastsItsOwnLength) {
  // A quarter of a second at 22050 Hz is 11025 frames at the device's 44100.
  AudioSource& source = AddPlaying(SteadyClip(0.25, {0.3f}, 22050));
  ASSERT_TRUE(RunUntil([&] { return !source.isPlaying(); }));
  RunFor(0.1);
  int sounding = 0;
  for (auto frame : WrittenFrames()) sounding += Near(frame, {0.3f, 0.3f});
  EXPECT_NEAR(sounding, 11025, 3);
}

}  // namespace
