/*
 * Builds an engine that draws offscreen, loads a one-stage scene into it, steps it in
 * sixtieth-second frames and copies the last frame's pixels back. The engine comes first, then the
 * scene, and changes made after that show only once another frame has run.
 */
#include "sdl_test_util.h"

#include <cstdlib>

#include "engine/scene_manager.h"

namespace sdltest {

// The far edges are exclusive, and clipping to the frame lets a rectangle reach past it.
int Frame::CountDifferent(int x0, int y0, int x1, int y1, Rgba bg, int tolerance) const {
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(width, x1); ++x)
      if (!Near(At(x, y), bg, tolerance)) ++n;
  return n;
}

std::unique_ptr<engine::Engine> MakeEngine(std::string* error, int width, int height) {
  engine::SdlPlatformOptions options;
  options.offscreen = true;
  options.width = width;
  options.height = height;
  auto platform = engine::CreateSdlPlatform(options, error);
  if (!platform) return nullptr;
  auto e = std::make_unique<engine::Engine>(std::move(platform), nullptr, 7);
  // The drawn size follows these settings, so they start equal to the window's.
  e->renderSettings().screenWidth = width;
  e->renderSettings().screenHeight = height;
  return e;
}

void LoadScene(engine::Engine& engine, const std::string& name, std::function<void(engine::Scene&)> build) {
  engine.scenes().Register(name, [build](engine::SceneRecipe& recipe) { recipe.AddStage(build); });
  engine.scenes().LoadNow(name);
  engine.Frame(1.0 / 60);
}

Frame Grab(engine::Engine& engine) {
  Frame f;
  engine::ReadLastFrame(engine.platform(), &f.pixels, &f.width, &f.height);
  return f;
}

void Frames(engine::Engine& engine, int count) {
  for (int i = 0; i < count; ++i) engine.Frame(1.0 / 60);
}

}  // namespace sdltest
