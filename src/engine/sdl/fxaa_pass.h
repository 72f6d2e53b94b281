#pragma once
// Smooths the 3D picture's edges in one full-screen pass (FXAA-like: the brightness
// around a pixel tells an edge and its direction, and the pixel blends across it). It costs a
// fixed amount per pixel, where a software renderer's multisampling costs several times
// the whole frame. The scene draws into this pass's target; Apply writes the smoothed
// picture into another framebuffer.
#include <string>

#include "engine/sdl/gl.h"

namespace engine {

class FxaaPass {
 public:
  bool Init(std::string* error);
  void Release();
  // The framebuffer to draw the scene into, `width` x `height` with depth; 0 on failure.
  GLuint Target(int width, int height);
  // Draws the smoothed picture into `fbo` (same size), overwriting it.
  void Apply(GLuint fbo);

 private:
  void FreeTarget();

  GLuint program_ = 0, vao_ = 0;
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace engine
