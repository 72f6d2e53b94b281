#pragma once
// A whole frame: the scene's cameras into an offscreen framebuffer (a smaller one,
// stretched over the frame, where the quality level draws the view smaller), smoothed
// when the quality level asks for anti-aliasing (multisampled and resolved at full size
// on a GPU; on a software renderer, where multisampling costs several frames' worth, a
// full-screen edge-smoothing pass that stretches on the way), into the frame, the UI
// drawn over it. The frame is the window's framebuffer itself where it has the frame's
// size and a smoothing or stretching pass leads into it, which spares a full-screen
// copy; otherwise a plain colour framebuffer of the renderer's own, kept as "the last
// frame" for screenshots and copied into the window when presenting.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/render_settings.h"
#include "engine/gl/fxaa_pass.h"
#include "engine/gl/gl.h"
#include "engine/gl/scene_renderer.h"
#include "engine/gl/stretch_target.h"
#include "engine/gl/ui_renderer.h"

namespace engine {

class UiSystem;

class GlRenderer {
 public:
  bool Init(std::string* error);
  void Release();

  // Draws the list (none: no scene) and the UI over it; `intoWindow`: straight into the
  // window's framebuffer (which must be width x height), where the scene allows.
  void Render(const DrawList* list, const RenderSettings& settings, const UiSystem& ui, int width, int height,
              bool intoWindow = false);
  // Render in two halves. Begin draws the 3D view and lays out the UI (the stats are the
  // whole frame's once it returns); Finish smooths or stretches the view into the frame
  // and draws the UI over it. Smoothing reads the view, so it waits until a software
  // renderer's threads have drawn it: between the two halves the game can work out the
  // next frame instead of waiting. Finish does nothing when no half frame is due.
  void Begin(const DrawList* list, const RenderSettings& settings, const UiSystem& ui, int width, int height,
             bool intoWindow = false);
  void Finish();
  bool finishDue() const { return tail_.due; }
  // Copies the last frame into framebuffer `fbo` of the given size (0: the window's);
  // nothing to do where the frame was drawn there.
  void Present(GLuint fbo, int width, int height);
  // The last frame, RGBA8, rows top to bottom; false when nothing was drawn yet.
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);

  const RenderStats& stats() const { return stats_; }
  // Whether the last frame went straight into the window's framebuffer.
  bool drewIntoWindow() const { return hasFrame_ && output_ == 0; }
  int frameWidth() const { return width_; }
  int frameHeight() const { return height_; }
  int msaaSamples() const { return samples_; }
  // Whether the driver draws on the CPU (Mesa's llvmpipe or softpipe, SwiftShader).
  bool softwareRenderer() const { return softwareRenderer_; }
  SceneRenderer& scene() { return scene_; }
  UiRenderer& ui() { return ui_; }

 private:
  bool EnsureTargets(int width, int height, int samples);
  void FreeTargets();

  SceneRenderer scene_;
  UiRenderer ui_;
  FxaaPass fxaa_;
  StretchTarget stretch_;  // the 3D view drawn smaller, where the quality level asks
  bool softwareRenderer_ = false;
  RenderStats stats_;
  gl::RenderTarget resolve_;  // the finished frame
  gl::RenderTarget msaa_;     // where a GPU multisamples the scene; none otherwise
  int width_ = 0, height_ = 0, samples_ = 0, maxSamples_ = 0;
  bool hasFrame_ = false;
  GLuint output_ = 0;  // where the last frame went: resolve_ or the window's framebuffer
  struct Tail {  // what Finish has left to do
    bool due = false, ui = false, smoothing = false, stretching = false;
    int width = 0, height = 0;
    bool smooth = true;  // the smoothing pass smooths as well as stretching
  } tail_;
};

}  // namespace engine
