// `measure`: frames per second of real time and the median and 95th-percentile frame
// times, printed as one line that the benchmark scripts read.
#include "app/frame_measure.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "game_run.h"

namespace {

namespace fs = std::filesystem;

// Frame times go in as seconds and come out as milliseconds, while fps is frames divided by the
// elapsed time. The percentile is the value at rank 0.95 n, rounded up, in sorted order. Four
// frames give rank 4, the 40 ms one. Twenty give rank 19, so a single stall at rank 20 is left
// out, while two stalls fill ranks 19 and 20 and give 100.
TEST(FrameMeasure, MedianAndNearestRankPercentile) {
  struct Case {
    const char* name;
    std::vector<double> frames;
    double seconds, fps, medianMs, p95Ms;
  } cases[] = {
      {"no frames", {}, 0, 0, 0, 0},
      {"one frame", {0.02}, 0.02, 50, 20, 20},
      {"odd count: the middle one", {0.03, 0.01, 0.02}, 0.06, 50, 20, 30},
      {"even count: between the middle two", {0.01, 0.04, 0.02, 0.03}, 0.1, 40, 25, 40},
      // Nineteen 10 ms frames and one 100 ms stall: 95 % of frames took 10 ms.
      {"one stall in twenty is past the 95th percentile",
       {0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01,
        0.01, 0.1},
       0.29, 20 / 0.29, 10, 10},
      {"two stalls in twenty are not", {0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01,
                                        0.01, 0.01, 0.01, 0.01, 0.01, 0.1, 0.1},
       0.38, 20 / 0.38, 10, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app::FrameMeasure m = app::Summarize(c.frames, c.seconds);
    EXPECT_EQ(m.frames, static_cast<int>(c.frames.size()));
    EXPECT_NEAR(m.fps, c.fps, 1e-9);
    EXPECT_NEAR(m.medianMs, c.medianMs, 1e-9);
    EXPECT_NEAR(m.p95Ms, c.p95Ms, 1e-9);
    // max_element returns the end of an empty list, which must not be dereferenced, so no frames
    // means 0 here.
    EXPECT_NEAR(m.maxMs, c.frames.empty() ? 0 : *std::max_element(c.frames.begin(), c.frames.end()) * 1000, 1e-9);
  }
}

// Pins the exact text, since scripts read it by position. The maximum comes after the triangles,
// at the end, where the parser below ignores it.
TEST(FrameMeasure, LineNamesEveryFigure) {
  app::FrameMeasure m = app::Summarize({0.01, 0.02, 0.03}, 0.06);
  engine::RenderStats stats;
  stats.drawCalls = 31;
  stats.triangles = 123456;
  EXPECT_EQ(app::MeasureLine(m, stats),
            "measure fps 50.00 median_ms 20.00 p95_ms 30.00 frames 3 seconds 0.06 draw_calls 31 triangles 123456"
            " max_ms 30.00");
}

struct MeasureLine {
  double fps, medianMs, p95Ms;
  int frames;
  double seconds;
};

// "measure fps F median_ms M p95_ms P frames N seconds S draw_calls D triangles T",
// every word and number in its place.
std::optional<MeasureLine> ParseMeasureLine(const std::string& out) {
  // Text printed before the line is skipped. Without a newline the count becomes huge and substr
  // stops at the end of the output.
  const std::size_t at = out.find("measure fps ");
  if (at == std::string::npos) return std::nullopt;
  std::istringstream words(out.substr(at, out.find('\n', at) - at));
  MeasureLine m{};
  long drawCalls = -1, triangles = -1;
  std::string w[8];
  // A missing word or a figure that is not a number fails the whole read, and the keys are then
  // compared one by one.
  if (!(words >> w[0] >> w[1] >> m.fps >> w[2] >> m.medianMs >> w[3] >> m.p95Ms >> w[4] >> m.frames >> w[5] >>
        m.seconds >> w[6] >> drawCalls >> w[7] >> triangles))
    return std::nullopt;
  const char* keys[] = {"measure", "fps", "median_ms", "p95_ms", "frames", "seconds", "draw_calls", "triangles"};
  for (int i = 0; i < 8; ++i)
    if (w[i] != keys[i]) return std::nullopt;
  if (drawCalls < 0 || triangles < 0) return std::nullopt;
  return m;
}

TEST(FrameMeasure, TheRealGamePlaysOnAndPrintsOneLine) {
  // The process id in the name keeps runs at the same time from sharing files.
  fs::path dir = fs::path(testing::TempDir()) / ("measure-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // The temporary stream closes at the end of the statement, so the script is complete before the
  // game opens it. The scene is checked on both sides of the measurement to show that play went
  // on.
  std::ofstream(dir / "measure.kms") << "wait 2.5\ntap OK\ntap StartBTN\ntap FreeDriveBTN\nwait 3\n"
                                        "expect scene CityLevel\nmeasure 0.3\nexpect scene CityLevel\n";
  auto run = testing_support::RunGame("--fresh-prefs --prefs " + (dir / "m.db").string() + " --script " +
                                      (dir / "measure.kms").string());
  ASSERT_EQ(run.status, 0) << run.out;
  const auto m = ParseMeasureLine(run.out);
  // Stops the test here, because the checks below read through m.
  ASSERT_TRUE(m) << run.out;
  EXPECT_GT(m->frames, 0);
  EXPECT_GE(m->seconds, 0.29);
  EXPECT_LE(m->medianMs, m->p95Ms);

  std::ofstream(dir / "bad.kms") << "measure 0\n";
  // RunGame keeps standard output only, so 2>&1 is needed to catch the error message.
  run = testing_support::RunGame("--fresh-prefs --prefs " + (dir / "b.db").string() + " --script " +
                                 (dir / "bad.kms").string() + " 2>&1");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("line 1: measure takes seconds, not \"0\""), std::string::npos) << run.out;
}

}  // namespace
