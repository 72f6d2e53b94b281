/*
 * Keeps an off-screen framebuffer, with colour and depth renderbuffers, for drawing a view at one
 * size and showing it at another. Target() returns it, rebuilt whenever the size changes; once the
 * view is drawn, StretchOnto() scales its colour onto the given framebuffer.
 */
#include "engine/sdl/stretch_target.h"

#include <string>

#include "engine/log.h"

namespace engine {

GLuint StretchTarget::Target(int width, int height) {
  if (fbo_ && width == width_ && height == height_) return fbo_;
  Release();
  glGenFramebuffers(1, &fbo_);
  glGenRenderbuffers(1, &color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    LogWarning("the smaller 3D view's frame buffer " + std::to_string(width) + "x" + std::to_string(height) +
               " is incomplete; drawing at full size");
    // Clears the stored size too, so the next call tries again; the caller must check for the 0.
    Release();
    return 0;
  }
  width_ = width;
  height_ = height;
  return fbo_;
}

void StretchTarget::StretchOnto(GLuint fbo, int width, int height) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
  // The scissor box clips blits as well as draws.
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  // Once copied, the contents are dropped, which spares tile-based GPUs a write to memory.
  const GLenum drawn[2] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
  glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, 2, drawn);
}

void StretchTarget::Release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

}  // namespace engine
