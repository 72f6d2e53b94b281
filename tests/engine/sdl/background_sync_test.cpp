// A phone may end a game that went to the background without another word: the moment
// SDL says the app is leaving the screen, the save is made durable.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/engine.h"
#include "engine/sdl/sdl_platform.h"

namespace {
namespace fs = std::filesystem;

TEST(SdlBackground, LeavingTheScreenSyncsTheSave) {
  struct Case {
    const char* name;
    Uint32 event;  // 0: none
    bool syncs;
  } cases[] = {
      {"will enter background", SDL_APP_WILLENTERBACKGROUND, true},
      {"did enter background", SDL_APP_DIDENTERBACKGROUND, true},
      {"comes back to the foreground", SDL_APP_DIDENTERFOREGROUND, false},
      {"no event", 0, false},
  };
  const fs::path dir = fs::temp_directory_path() / ("kamion-background-" + std::to_string(getpid()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    engine::SdlPlatformOptions options;
    options.offscreen = true;
    std::string error;
    auto platform = engine::CreateSdlPlatform(options, &error);
    ASSERT_NE(platform, nullptr) << error;
    engine::Engine engine(std::move(platform), engine::PrefStore::Open(dir / "prefs.db"), 1);
    engine.scenes().Register("Road", [](engine::SceneRecipe& r) { r.AddStage([](engine::Scene&) {}); });
    engine.scenes().LoadNow("Road");
    engine.Frame(1.0 / 60);
    engine.prefs().SetInt("delivered", 3);
    engine.Frame(1.0 / 60);  // written, not yet synced
    const std::size_t before = engine.prefs().syncCount();
    if (c.event) {
      SDL_Event e{};
      e.type = c.event;
      ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    engine.Frame(1.0 / 60);
    EXPECT_EQ(engine.prefs().syncCount() > before, c.syncs);
  }
  fs::remove_all(dir);
}

}  // namespace
