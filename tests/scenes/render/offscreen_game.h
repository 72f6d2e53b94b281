#pragma once
// The whole game on an offscreen SDL platform, for render tests: every scene registered,
// links never opened. Null, with the reason, where no offscreen renderer can be had.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/sdl/sdl_platform.h"
#include "scenes/scene_catalog.h"

inline std::unique_ptr<engine::Engine> StartOffscreenGame(std::string* error) {
  engine::SdlPlatformOptions options;
  options.offscreen = true;
  auto platform = engine::CreateSdlPlatform(options, error);
  if (!platform) return nullptr;
  auto game = std::make_unique<engine::Engine>(std::move(platform), nullptr, 1);
  game->app().SetLauncher([](const std::vector<std::string>&) { return true; });
  scenes::RegisterAll(game->scenes());
  return game;
}

// In a fixture's SetUp: starts `game`, or skips the test (in CI, where the offscreen
// renderer must work, fails it instead).
#define START_OFFSCREEN_GAME_OR_SKIP(game)                                   \
  do {                                                                       \
    std::string startError;                                                  \
    game = StartOffscreenGame(&startError);                                  \
    if (!game && std::getenv("CI")) FAIL() << "no offscreen renderer: " << startError; \
    if (!game) GTEST_SKIP() << "no offscreen renderer: " << startError;     \
  } while (false)
