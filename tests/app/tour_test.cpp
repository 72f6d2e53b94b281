// Started without a display, the game plays a tour offscreen into ./kamion-tour; where
// that folder cannot be made it says so and stops, rather than crashing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(Tour, WithoutAFolderForItsScreenshotsItSaysSoAndStops) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kamion_tour_test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "kamion-tour") << "a file where the folder would go\n";
  const std::string command = "cd '" + dir.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy " +
                              std::string(KAMION_BINARY) + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_TRUE(pipe);
  std::string out;
  char buf[4096];
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status)) << out;
  EXPECT_EQ(WEXITSTATUS(status), 1) << out;
  EXPECT_NE(out.find("no folder here for the tour's screenshots"), std::string::npos) << out;
  std::filesystem::remove_all(dir);
}

}  // namespace
