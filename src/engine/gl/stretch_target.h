#pragma once
// A smaller framebuffer for the 3D view (colour and depth), stretched onto the frame's
// own framebuffer with smooth filtering once the view is drawn: fewer pixels to shade
// where the quality level asks for it.
#include "engine/gl/gl.h"

namespace engine {

class StretchTarget {
 public:
  // The framebuffer to draw into, `width` x `height`; 0 on failure.
  GLuint Target(int width, int height);
  // Stretches what was drawn over the whole of `fbo` (`width` x `height`), colour only.
  void StretchOnto(GLuint fbo, int width, int height);
  void Release();

 private:
  gl::RenderTarget target_;
  int width_ = 0, height_ = 0;
};

}  // namespace engine
