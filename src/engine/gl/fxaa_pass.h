#pragma once
// Smooths the 3D picture's edges in one full-screen pass (FXAA-like: the brightness
// around a pixel tells an edge and its direction, and the pixel blends across or along
// it). It costs a fixed amount per pixel, where a software renderer's multisampling costs
// several times the whole frame. The scene draws into this pass's target, which may be
// smaller than the frame; Apply writes the smoothed picture, stretched where it is
// smaller, into another framebuffer in the same pass.
#include <string>

#include "engine/gl/gl.h"

namespace engine {

class FxaaPass {
 public:
  bool Init(std::string* error);
  void Release();
  // The framebuffer to draw the scene into, `width` x `height` with depth; 0 on failure.
  GLuint Target(int width, int height);
  // Draws the smoothed picture over the whole of `fbo` (`width` x `height`); with
  // `smooth` off a smaller picture is only stretched (by hand, in the same pass).
  void Apply(GLuint fbo, int width, int height, bool smooth = true);

 private:
  void FreeTarget();

  GLuint sameSize_ = 0, stretching_ = 0, plainStretching_ = 0, vao_ = 0;
  GLint step_ = -1, plainStep_ = -1;
  gl::RenderTarget target_;  // sampled colour
  int width_ = 0, height_ = 0;
};

}  // namespace engine
