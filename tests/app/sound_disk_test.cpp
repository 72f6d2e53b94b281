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

TEST(SoundOnDisk, EngineAtIdleAndFullThrottleAndTheHornOnHNeverClipping) {
  const fs::path dir = fs::temp_directory_path() / ("kamion-sound-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "drive.kms") << DriveScript();
  const fs::path raw = dir / "drive.raw";
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" +
                              raw.string() + "' ASAN_OPTIONS=detect_leaks=0 " + KAMION_BINARY +
                              " --offscreen --frame-time 0.25 --seed 7 --fresh-prefs --prefs '" +
                              (dir / "prefs.db").string() + "' --script '" + (dir / "drive.kms").string() + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_TRUE(pipe);
  std::string out;
  char buf[4096];
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
  const std::vector<float> sound = ReadLeft(raw);
  fs::remove_all(dir);
  ASSERT_GT(sound.size(), static_cast<std::size_t>((kIdle + kFullThrottle + kHorn) * kRate)) << out;

  float peak = 0;
  for (float s : sound) peak = std::max(peak, std::abs(s));
  EXPECT_LT(Db(peak), -1.0) << "the whole run, title music included";

  // The horn's two notes (415 and 523 Hz) find where H was held; the other stretches
  // lie before it, one after the other, as the script played them.
  const std::size_t window = kRate / 20;
  std::vector<double> hornAt;
  for (std::size_t at = 0; at + window <= sound.size(); at += window)
    if (ShareAt(sound, at, window, {415, 523}) > 0.3) hornAt.push_back(static_cast<double>(at) / kRate);
  ASSERT_FALSE(hornAt.empty()) << "no horn in the file";
  const double hornStart = hornAt.front();
  const double hornSeconds = static_cast<double>(hornAt.size()) * window / kRate;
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

}  // namespace
