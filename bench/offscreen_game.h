#pragma once
// The whole game on an offscreen SDL platform, every scene registered, for the offscreen
// benchmarks. Null, with the reason, where no offscreen renderer can be had.
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/sdl/sdl_platform.h"
#include "scenes/scene_catalog.h"

inline std::unique_ptr<engine::Engine> StartOffscreenGame(std::string* error) {
  engine::SdlPlatformOptions options;
  options.offscreen = true;
  auto platform = engine::CreateSdlPlatform(options, error);
  if (!platform) return nullptr;
  auto game = std::make_unique<engine::Engine>(std::move(platform), nullptr, 1);
  scenes::RegisterAll(game->scenes());
  return game;
}
