#include "engine/gl/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/log.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {
constexpr int kMultisamples = 4;
}  // namespace

bool GlRenderer::Init(std::string* error) {
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
  const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string renderer = name ? name : "";
  softwareRenderer_ = renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
                      renderer.find("SwiftShader") != std::string::npos;
  if (!scene_.Init(error)) return false;
  scene_.HandOverInPieces(softwareRenderer_);
  if (!fxaa_.Init(error)) return false;
  if (!ui_.Init(error)) return false;
  return true;
}

void GlRenderer::Release() {
  scene_.Release();
  ui_.Release();
  fxaa_.Release();
  stretch_.Release();
  FreeTargets();
}

void GlRenderer::FreeTargets() {
  gl::FreeRenderTarget(resolve_);
  gl::FreeRenderTarget(msaa_);
  width_ = height_ = samples_ = 0;
  hasFrame_ = false;
}

bool GlRenderer::EnsureTargets(int width, int height, int samples) {
  samples = std::min(samples, maxSamples_);
  if (samples < 2) samples = 0;
  if (width == width_ && height == height_ && samples == samples_ && resolve_.fbo) return true;
  if (width != width_ || height != height_ || !resolve_.fbo) {
    FreeTargets();
    if (!gl::MakeRenderTarget(width, height, 0, resolve_)) {
      LogError("frame buffer " + std::to_string(width) + "x" + std::to_string(height) + " is incomplete");
      return false;
    }
  }
  gl::FreeRenderTarget(msaa_);
  if (samples > 0 && !gl::MakeRenderTarget(width, height, samples, msaa_)) {
    LogWarning("multisampled frame buffer is incomplete; drawing without anti-aliasing");
    samples = 0;
  }
  width_ = width;
  height_ = height;
  samples_ = samples;
  return true;
}

void GlRenderer::Render(const DrawList* list, const RenderSettings& settings, const UiSystem& ui, int width, int height,
                        bool intoWindow) {
  Begin(list, settings, ui, width, height, intoWindow);
  Finish();
}

void GlRenderer::Begin(const DrawList* list, const RenderSettings& settings, const UiSystem& ui, int width, int height,
                       bool intoWindow) {
  Finish();  // a half frame still due is finished, never dropped
  stats_ = {};
  if (width <= 0 || height <= 0) return;
  QualityPreset preset = PresetFor(settings.qualityLevel);
  // A software renderer filters anisotropically with many extra reads per textured pixel:
  // a third of the frame in the city, for a little sharpness on far roads.
  if (softwareRenderer_) preset.anisotropic = false;
  const bool multisample = preset.antiAlias && !softwareRenderer_;
  if (!EnsureTargets(width, height, multisample ? kMultisamples : 0)) return;

  // A multisampling GPU draws the view at full size; elsewhere it may be drawn smaller and
  // stretched, by the smoothing pass where the level smooths edges.
  const float scale = list && !multisample ? preset.renderScale : 1.0f;
  const int viewWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
  const int viewHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
  // A software renderer stretches through the smoothing pass, smoothing or not: a
  // framebuffer blit stalls its threads (the city at 8 threads ran at about 170 frames a
  // second stretched by a blit, 310 through the pass).
  const bool smooth = preset.antiAlias && softwareRenderer_;
  const GLuint smoothing = softwareRenderer_ && list && (smooth || scale < 1) ? fxaa_.Target(viewWidth, viewHeight) : 0;
  const GLuint smaller = !smoothing && scale < 1 && list ? stretch_.Target(viewWidth, viewHeight) : 0;
  const float targetScale = smoothing || smaller ? scale : 1.0f;
  // The window's framebuffer has no depth, so the scene reaches it only through a
  // smoothing or stretching pass (a multisampled one resolves into a frame of our own,
  // whose format is sure to match).
  output_ = intoWindow && (smoothing || smaller || !list) ? 0 : resolve_.fbo;
  const GLuint sceneFbo = msaa_.fbo ? msaa_.fbo : smoothing ? smoothing : smaller ? smaller : output_;
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  const uint64_t meshUploads = scene_.cache().meshUploads(), textureUploads = scene_.cache().textureUploads();
  if (list) scene_.Draw(*list, settings, preset, sceneFbo, stats_, targetScale);
  if (list) ui_.Build(ui, scene_.cache(), stats_);
  stats_.meshUploads = static_cast<int>(scene_.cache().meshUploads() - meshUploads);
  stats_.textureUploads = static_cast<int>(scene_.cache().textureUploads() - textureUploads);
  // Every pass from here reads the view.
  glFlush();
  tail_ = {true, list != nullptr, smoothing != 0, smaller != 0, width, height, smooth};
  hasFrame_ = true;
}

void GlRenderer::Finish() {
  if (!tail_.due) return;
  const Tail tail = std::exchange(tail_, {});
  const int width = tail.width, height = tail.height;
  if (tail.stretching) stretch_.StretchOnto(output_, width, height);
  if (msaa_.fbo) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaa_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, output_);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    const GLenum discard[2] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_STENCIL_ATTACHMENT};
    glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, 2, discard);
  }
  if (tail.smoothing) fxaa_.Apply(output_, width, height, tail.smooth);
  glBindFramebuffer(GL_FRAMEBUFFER, output_);
  if (tail.ui) ui_.Draw(width, height);
  if (output_) {
    const GLenum depth = GL_DEPTH_STENCIL_ATTACHMENT;
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);
  }
  gl::CheckError("GlRenderer::Render");
}

void GlRenderer::Present(GLuint fbo, int width, int height) {
  Finish();
  // Drawn straight into `fbo`, the frame is there already, even where the window has
  // since changed size (a framebuffer cannot be copied onto itself).
  if (!hasFrame_ || output_ == fbo) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, output_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                    width == width_ && height == height_ ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GlRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  if (!hasFrame_) return false;
  Finish();
  width = width_;
  height = height_;
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<uint8_t> bottomUp(row * height);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, output_);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  if (gl::CheckError("GlRenderer::ReadPixels") != GL_NO_ERROR) return false;
  // GL's rows start at the bottom; images start at the top.
  rgba.resize(row * height);
  for (int y = 0; y < height; ++y)
    std::memcpy(&rgba[static_cast<std::size_t>(y) * row], &bottomUp[static_cast<std::size_t>(height - 1 - y) * row], row);
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the picture is opaque
  return true;
}

}  // namespace engine
