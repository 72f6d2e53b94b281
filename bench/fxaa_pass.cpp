// The edge-smoothing pass alone into 1280x720 on this machine's software renderer
// (llvmpipe), against a plain stretch of the same picture: what anti-aliasing adds to a
// frame. The picture is drawn at 80 % (stretched) or at full size, a field of sharp-edged
// stripes, so every pixel's neighbours differ.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/engine.h"
#include "engine/gl/fxaa_pass.h"
#include "engine/gl/gl.h"
#include "engine/sdl/sdl_platform.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kSmallWidth = 1024, kSmallHeight = 576;

struct PlainTarget {
  GLuint fbo = 0, color = 0;
  PlainTarget() {
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  }
  ~PlainTarget() {
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &color);
  }
};

// Stripes of two colours, 7 pixels wide, cleared one scissored rectangle at a time.
void PaintStripes(GLuint fbo, int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glEnable(GL_SCISSOR_TEST);
  for (int x = 0; x < width; x += 7) {
    glScissor(x, 0, 7, height);
    const float v = (x / 7) % 2 ? 0.9f : 0.2f;
    glClearColor(v, v * 0.8f, 0.3f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
}

void BM_EdgeSmoothing(benchmark::State& state) {
  engine::SdlPlatformOptions options;
  options.offscreen = true;
  options.width = kWidth;
  options.height = kHeight;
  std::string error;
  auto platform = engine::CreateSdlPlatform(options, &error);
  if (!platform) {
    state.SkipWithError(("no offscreen SDL platform: " + error).c_str());
    return;
  }
  // 0: stretched by a plain copy; 1: smoothed while stretching; 2: smoothed at full size.
  const int mode = static_cast<int>(state.range(0));
  const int width = mode == 2 ? kWidth : kSmallWidth, height = mode == 2 ? kHeight : kSmallHeight;
  engine::FxaaPass pass;
  if (!pass.Init(&error) || !pass.Target(width, height)) {
    state.SkipWithError(("no edge-smoothing pass: " + error).c_str());
    return;
  }
  {
    PlainTarget out;
    PaintStripes(pass.Target(width, height), width, height);
    for (auto _ : state) {
      if (mode > 0) {
        pass.Apply(out.fbo, kWidth, kHeight);
      } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, pass.Target(width, height));
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, out.fbo);
        glBlitFramebuffer(0, 0, width, height, 0, 0, kWidth, kHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
      }
      glFinish();
    }
  }
  pass.Release();
  state.SetLabel(mode == 0 ? "stretched" : mode == 1 ? "smoothed while stretching" : "smoothed at full size");
}
BENCHMARK(BM_EdgeSmoothing)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
