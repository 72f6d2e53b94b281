// A dump of the real garage and yard shows what a tester needs to see.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "app/game_run.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The kind is tested before the size, so a string, an object or a null gives false. Each element
// must be a number too: [1, 2, null] fails for size 3.
bool IsVector(const json& j, std::size_t size) {
  if (!j.is_array() || j.size() != size) return false;
  for (const auto& v : j)
    if (!v.is_number()) return false;
  return true;
}

TEST(GameDump, ShowsTransformsLooksTintsAndDescribedFields) {
  fs::path dir = fs::path(testing::TempDir()) / ("dump-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // A path streamed into the script is written in quotes, so a temp folder with spaces stays one
  // word. The stream is a temporary, closed at the end of the statement, so the script is complete
  // before the game opens it.
  std::ofstream(dir / "dump.kms") << "wait 2.5\ntap OK\ndump " << (dir / "garage.json") << "\n"
                                  << "tap StartBTN\ntap FreeDriveBTN\nwait 3\nexpect scene CityLevel\n"
                                  << "dump " << (dir / "level.json") << "\n";
  auto run = testing_support::RunGame("--fresh-prefs --prefs " + (dir / "dump.db").string() + " --script " +
                                      (dir / "dump.kms").string());
  ASSERT_EQ(run.status, 0) << run.out;

  for (const char* file : {"garage.json", "level.json"}) {
    SCOPED_TRACE(file);
    json dump = json::parse(std::ifstream(dir / file));
    ASSERT_TRUE(dump["objects"].is_array());
    int cameras = 0, bodies = 0, buttons = 0;
    for (const auto& o : dump["objects"]) {
      SCOPED_TRACE(o["path"].get<std::string>());
      for (const char* v : {"position", "localPosition", "localEulerAngles", "localScale"})
        EXPECT_TRUE(IsVector(o[v], 3)) << v;
      // An object without a tag reads as having an empty one, and hidden bodies are passed over.
      if (o.value("tag", "") == "SPORT_BODY" && o["active"] == true) {
        ++bodies;
        EXPECT_FALSE(o.value("mesh", "").empty());
        EXPECT_FALSE(o.value("material", "").empty());
      }
      if (o.contains("interactable")) {
        ++buttons;
        EXPECT_TRUE(IsVector(o["tint"], 4)) << "a button's tint";
      }
      if (o.contains("fields") && o["fields"].contains("farClip")) {
        ++cameras;
        EXPECT_GT(o["fields"]["farClip"].get<double>(), 0);
      }
    }
    // The checks inside the loop run just for objects that match, so a dump with no camera, body
    // or button would pass them; these counts catch that.
    EXPECT_GE(cameras, 1) << "cameras describe their view";
    EXPECT_GE(bodies, 1) << "a shown car body with its mesh and material";
    EXPECT_GE(buttons, 1);
  }
  fs::remove_all(dir);
}

}  // namespace
