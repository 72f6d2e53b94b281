// The game's sound as a player hears it: the whole game offscreen, its sound going to
// SDL's disk driver (the file the speaker would get, stereo 32-bit float at 44.1 kHz),
// through a drive that idles, goes to full throttle and sounds the horn on the H key,
// each stretch played in real time. The file is then measured: the engine is audible at
// idle and louder at full throttle, the horn is there for as long as H is held, and no
// sample of the whole run reaches -1 dBFS.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
constexpr int kRate = 44100;

// Seconds of each stretch, played at real time by `measure`.
constexpr double kIdle = 1.0, kFullThrottle = 2.0, kHorn = 0.8, kAfter = 0.3;

std::string DriveScript() {
  // Long frames (a quarter second) for the way to the level: it is the stages' count,
  // not the time, that loading takes.
  return "wait 12\n"
         "tap OK\n"
         "tap StartBTN\n"
         "tap FreeDriveBTN\n"
         "wait 25\n"
         "expect scene CityLevel\n"
         "measure " + std::to_string(kIdle) + "\n"
         "key up down\n"
         "measure " + std::to_string(kFullThrottle) + "\n"
         "key up up\n"
         "key h down\n"
         "measure " + std::to_string(kHorn) + "\n"
         "key h up\n"
         "measure " + std::to_string(kAfter) + "\n"
         "quit\n";
}

// The left channel (the mix is the same on both sides for the player's own car).
std::vector<float> ReadLeft(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<float> left;
  float frame[2];
  while (in.read(reinterpret_cast<char*>(frame), sizeof frame)) left.push_back(frame[0]);
  return left;
}

double Db(double level) { return level > 0 ? 20 * std::log10(level) : -999; }

double RmsDb(const std::vector<float>& s, double from, double to) {
  const auto a = static_cast<std::size_t>(std::max(0.0, from) * kRate);
  const auto b = std::min(s.size(), static_cast<std::size_t>(to * kRate));
  if (b <= a) return -999;
  double sum = 0;
  for (std::size_t i = a; i < b; ++i) sum += static_cast<double>(s[i]) * s[i];
  return Db(std::sqrt(sum / static_cast<double>(b - a)));
}

// The share of a stretch's energy at these frequencies (Goertzel filters).
double ShareAt(const std::vector<float>& s, std::size_t from, std::size_t count, std::initializer_list<double> hz) {
  double total = 0;
  for (std::size_t i = from; i < from + count; ++i) total += static_cast<double>(s[i]) * s[i];
  if (total <= 0) return 0;
  double tones = 0;
  for (double f : hz) {
    const double k = 2 * std::cos(2 * M_PI * f / kRate);
    double s1 = 0, s2 = 0;
    for (std::size_t i = from; i < from + count; ++i) {
      const double s0 = s[i] + k * s1 - s2;
      s2 = s1;
      s1 = s0;
    }
    tones += (s1 * s1 + s2 * s2 - k * s1 * s2) * 2 / static_cast<double>(count);
  }
  return tones / total;
}

// Plays the script offscreen with its sound going to the disk driver; the left channel
// of what the speaker would get.
std::vector<float> PlayOnDisk(const std::string& script) {
  const fs::path dir = fs::temp_directory_path() / ("kamion-sound-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "drive.kms") << script;
  const fs::path raw = dir / "drive.raw";
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" +
                              raw.string() + "' ASAN_OPTIONS=detect_leaks=0 " + KAMION_BINARY +
                              " --offscreen --frame-time 0.25 --seed 7 --fresh-prefs --prefs '" +
                              (dir / "prefs.db").string() + "' --script '" + (dir / "drive.kms").string() + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  EXPECT_TRUE(pipe);
  if (!pipe) return {};
  std::string out;
  char buf[4096];
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
  const int status = pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
  std::vector<float> sound = ReadLeft(raw);
  fs::remove_all(dir);
  return sound;
}

// Where the horn's two notes (415 and 523 Hz) sound, in seconds from the file's start.
std::vector<double> HornWindows(const std::vector<float>& sound) {
  const std::size_t window = kRate / 20;
  std::vector<double> hornAt;
  for (std::size_t at = 0; at + window <= sound.size(); at += window)
    if (ShareAt(sound, at, window, {415, 523}) > 0.3) hornAt.push_back(static_cast<double>(at) / kRate);
  return hornAt;
}

TEST(SoundOnDisk, EngineAtIdleAndFullThrottleAndTheHornOnHNeverClipping) {
  const std::vector<float> sound = PlayOnDisk(DriveScript());
  ASSERT_GT(sound.size(), static_cast<std::size_t>((kIdle + kFullThrottle + kHorn) * kRate));

  float peak = 0;
  for (float s : sound) peak = std::max(peak, std::abs(s));
  EXPECT_LT(Db(peak), -1.0) << "the whole run, title music included";

  // The horn's two notes (415 and 523 Hz) find where H was held; the other stretches
  // lie before it, one after the other, as the script played them.
  const std::vector<double> hornAt = HornWindows(sound);
  ASSERT_FALSE(hornAt.empty()) << "no horn in the file";
  const double hornStart = hornAt.front();
  const double hornSeconds = static_cast<double>(hornAt.size()) / 20;
  EXPECT_GT(hornSeconds, kHorn * 0.7);
  EXPECT_LT(hornSeconds, kHorn * 1.5);
  EXPECT_LT(hornAt.back() - hornStart, kHorn + 0.3) << "the horn stops when H is let go";

  const double throttleStart = hornStart - kFullThrottle;
  const double idle = RmsDb(sound, throttleStart - kIdle + 0.3, throttleStart - 0.1);
  const double full = RmsDb(sound, throttleStart + 0.5, hornStart - 0.1);
  EXPECT_GT(idle, -50) << "the engine is heard at idle";
  EXPECT_GT(full, idle + 4) << "and louder at full throttle";
  std::printf("sound on disk: idle %.1f dBFS RMS, full throttle %.1f, horn %.2f s, peak %.1f dBFS\n", idle, full,
              hornSeconds, Db(peak));
}

// Pausing at full throttle (Escape: the pause panel, time scale 0) hushes the car within a
// moment, and resuming brings the engine back. The horn, before, marks the file.
TEST(SoundOnDisk, TheCarFallsSilentWhilePausedAndIsHeardAgainOnResuming) {
  constexpr double kMark = 0.5, kStretch = 1.5, kKey = 0.1;
  auto measure = [](double s) { return "measure " + std::to_string(s) + "\n"; };
  const std::string escape = "key escape down\n" + measure(kKey) + "key escape up\n";
  const std::string script = "wait 12\ntap OK\ntap StartBTN\ntap FreeDriveBTN\nwait 25\nexpect scene CityLevel\n" +
                             measure(0.5) + "key h down\n" + measure(kMark) + "key h up\nkey up down\n" +
                             measure(kStretch) + escape + measure(kStretch) + "expect timescale 0\n" + escape +
                             measure(kStretch) + "expect timescale 1\nquit\n";
  const std::vector<float> sound = PlayOnDisk(script);
  const std::vector<double> hornAt = HornWindows(sound);
  ASSERT_FALSE(hornAt.empty()) << "no horn in the file";
  const double driving = hornAt.back() + 0.05, paused = driving + kStretch + kKey, resumed = paused + kStretch + kKey;
  const double full = RmsDb(sound, driving + 0.5, driving + kStretch - 0.1);
  const double hushed = RmsDb(sound, paused + 0.4, paused + kStretch - 0.1);
  const double again = RmsDb(sound, resumed + 0.4, resumed + kStretch - 0.1);
  std::printf("sound on disk: full throttle %.1f dBFS RMS, paused %.1f, resumed %.1f\n", full, hushed, again);
  EXPECT_LT(hushed, full - 15) << "the engine hushes while paused";
  EXPECT_GT(again, hushed + 10) << "and is heard again on resuming";
  EXPECT_GT(again, full - 6);
}

}  // namespace
