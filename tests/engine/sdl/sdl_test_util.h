#pragma once
// Shared by the SDL platform tests: an engine on an offscreen SDL platform, a one-stage
// test scene, and pixel reads of the last frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/sdl/sdl_platform.h"

namespace sdltest {

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
};

struct Frame {
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
  Rgba At(int x, int y) const {
    const uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  // Pixels in the rectangle that differ from `background` by more than `tolerance`.
  int CountDifferent(int x0, int y0, int x1, int y1, Rgba background, int tolerance = 24) const;
};

inline bool Near(Rgba a, Rgba b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
inline Rgba FromColor(engine::Color c) {
  return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f), 255};
}

// An engine on an offscreen SDL window; null with the reason when there is none.
std::unique_ptr<engine::Engine> MakeEngine(std::string* error, int width = 1280, int height = 720);

// Registers a scene built by `build` under `name`, loads it and runs one frame.
void LoadScene(engine::Engine& engine, const std::string& name, std::function<void(engine::Scene&)> build);

Frame Grab(engine::Engine& engine);

void Frames(engine::Engine& engine, int count);

}  // namespace sdltest

// Skips the test, with the reason, when no offscreen SDL window can be had here; in CI,
// where the offscreen renderer is installed, that is a failure instead.
#define SDL_ENGINE_OR_SKIP(var, ...)                                            \
  std::string var##Error;                                                       \
  auto var = ::sdltest::MakeEngine(&var##Error, ##__VA_ARGS__);                 \
  if (!var && std::getenv("CI")) FAIL() << "no offscreen SDL platform: " << var##Error; \
  if (!var) GTEST_SKIP() << "no offscreen SDL platform: " << var##Error
