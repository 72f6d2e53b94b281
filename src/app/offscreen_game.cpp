/*
 * Builds a seeded engine on an offscreen SDL platform and registers the scenes, or returns null
 * when the platform cannot be made or SDL is not built in.
 */
#include "app/offscreen_game.h"

#include <vector>

#include "scenes/scene_catalog.h"

#ifdef KAMION_HAS_SDL
#include "engine/sdl/sdl_platform.h"
#endif

namespace app {

std::unique_ptr<engine::Engine> StartOffscreenGame(std::string* error) {
#ifdef KAMION_HAS_SDL
  engine::SdlPlatformOptions options;
  options.offscreen = true;
  auto platform = engine::CreateSdlPlatform(options, error);
  if (!platform) return nullptr;
  auto game = std::make_unique<engine::Engine>(std::move(platform), nullptr, 1);
  // Reports success without opening anything, so the game carries on as after a real launch.
  game->app().SetLauncher([](const std::vector<std::string>&) { return true; });
  scenes::RegisterAll(game->scenes());
  return game;
#else
  if (error) *error = "this build has no SDL platform";
  return nullptr;
#endif
}

}  // namespace app
