// `measure`: frames per second of real time and the median and 95th-percentile frame
// times, printed as one line that the benchmark scripts read.
#include "app/frame_measure.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>

#include "game_run.h"

namespace {

namespace fs = std::filesystem;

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
    EXPECT_NEAR(m.maxMs, c.frames.empty() ? 0 : *std::max_element(c.frames.begin(), c.frames.end()) * 1000, 1e-9);
  }
}

TEST(FrameMeasure, LineNamesEveryFigure) {
  app::FrameMeasure m = app::Summarize({0.01, 0.02, 0.03}, 0.06);
  engine::RenderStats stats;
  stats.drawCalls = 31;
  stats.triangles = 123456;
  EXPECT_EQ(app::MeasureLine(m, stats),
            "measure fps 50.00 median_ms 20.00 p95_ms 30.00 frames 3 seconds 0.06 draw_calls 31 triangles 123456"
            " max_ms 30.00");
}

TEST(FrameMeasure, TheRealGamePlaysOnAndPrintsOneLine) {
  fs::path dir = fs::path(testing::TempDir()) / ("measure-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "measure.kms") << "wait 2.5\ntap OK\ntap StartBTN\ntap FreeDriveBTN\nwait 3\n"
                                        "expect scene CityLevel\nmeasure 0.3\nexpect scene CityLevel\n";
  auto run = testing_support::RunGame("--fresh-prefs --prefs " + (dir / "m.db").string() + " --script " +
                                      (dir / "measure.kms").string());
  ASSERT_EQ(run.status, 0) << run.out;
  std::smatch match;
  const std::regex line(
      R"(measure fps ([0-9.]+) median_ms ([0-9.]+) p95_ms ([0-9.]+) frames ([0-9]+) seconds ([0-9.]+) draw_calls [0-9]+ triangles [0-9]+)");
  ASSERT_TRUE(std::regex_search(run.out, match, line)) << run.out;
  EXPECT_GT(std::stoi(match[4]), 0);
  EXPECT_GE(std::stod(match[5]), 0.29);
  EXPECT_LE(std::stod(match[2]), std::stod(match[3]));

  std::ofstream(dir / "bad.kms") << "measure 0\n";
  run = testing_support::RunGame("--fresh-prefs --prefs " + (dir / "b.db").string() + " --script " +
                                 (dir / "bad.kms").string() + " 2>&1");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("line 1: measure takes seconds, not \"0\""), std::string::npos) << run.out;
}

}  // namespace
