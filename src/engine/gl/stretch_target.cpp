/*
 * Keeps one off-screen target, remade when the requested size changes, and copies its colour onto
 * another framebuffer with scaling.
 */
#include "engine/gl/stretch_target.h"

#include <string>

#include "engine/log.h"

namespace engine {

GLuint StretchTarget::Target(int width, int height) {
  if (target_.fbo && width == width_ && height == height_) return target_.fbo;
  Release();
  if (!gl::MakeRenderTarget(width, height, 0, target_)) {
    LogWarning("the smaller 3D view's frame buffer " + std::to_string(width) + "x" + std::to_string(height) +
               " is incomplete; drawing at full size");
    return 0;
  }
  // The size is recorded only on success, so a failed size is tried again on the next call.
  width_ = width;
  height_ = height;
  return target_.fbo;
}

void StretchTarget::StretchOnto(GLuint fbo, int width, int height) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
  // A blit is clipped by the scissor test.
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  const GLenum drawn[2] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_STENCIL_ATTACHMENT};
  // The contents are undefined from here, so draw again before stretching again.
  glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, 2, drawn);
}

void StretchTarget::Release() {
  gl::FreeRenderTarget(target_);
  width_ = height_ = 0;
}

}  // namespace engine
