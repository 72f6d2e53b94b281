// On a software renderer the levels that do not smooth edges still draw the 3D view
// smaller and stretch it to the frame through the stretching pass's shader, which blends
// the four texels round each pixel by hand (a framebuffer blit stalls the renderer's
// threads). Across a sharp upright edge, each pixel between its two sides is their blend
// by exactly where the pixel's centre falls between the two texels' centres, rounded to
// the nearest step; a blit's filter weighs the texels more coarsely and lands a step off
// on about a third of those pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "engine/gl/gl.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality.h"
#include "scenes/content/meshes.h"
#include "sdl_test_util.h"

namespace {

using engine::Color;
using engine::Vec3;

void AddSlab(engine::Scene& s, float x, float width) {
  auto& object = s.CreateObject("Slab");
  object.SetLocalPosition({x, 0, 20});
  object.SetLocalScale({width, 10, 1});
  auto& r = object.AddComponent<engine::MeshRenderer>();
  r.mesh = content::SharedUnitBox();
  auto material = std::make_shared<engine::Material>();
  material->color = Color::Rgb(0xFFFFFF);
  material->unlit = true;
  r.SetSharedMaterial(material);
}

TEST(SdlStretch, TheLevelsThatDoNotSmoothStretchTheSmallerViewThroughTheShader) {
  for (int level : {0, 1}) {
    SCOPED_TRACE(level);
    const engine::QualityPreset preset = engine::PresetFor(level);
    ASSERT_FALSE(preset.antiAlias);
    ASSERT_LT(preset.renderScale, 1);
    SDL_ENGINE_OR_SKIP(engine);
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name ? name : "";
    if (renderer.find("llvmpipe") == std::string::npos && renderer.find("softpipe") == std::string::npos &&
        renderer.find("SwiftShader") == std::string::npos)
      GTEST_SKIP() << renderer << " is a GPU, which stretches the view its own way";
    sdltest::LoadScene(*engine, "slabs", [](engine::Scene& s) {
      auto& camera = s.CreateObject("Camera").AddComponent<engine::Camera>();
      camera.background = Color::Rgb(0x000000);
      camera.farClip = 100;
      camera.nearClip = 0.3f;
      camera.fieldOfView = 60;
      // White slabs on black at uneven places and widths, so their edges fall at every
      // phase between the smaller view's texels.
      for (int i = 0; i < 10; ++i) AddSlab(s, -18 + 3.7f * static_cast<float>(i), 1.3f + 0.17f * static_cast<float>(i));
    });
    engine->renderSettings().qualityLevel = level;
    sdltest::Frames(*engine, 1);
    const auto frame = sdltest::Grab(*engine);
    ASSERT_EQ(frame.width, 1280);
    const int viewWidth = static_cast<int>(std::lround(static_cast<float>(frame.width) * preset.renderScale));
    const float step = static_cast<float>(viewWidth) / static_cast<float>(frame.width);  // texels a pixel
    int blended = 0, off = 0;
    std::string first;
    std::set<int> phases;
    for (int y : {300, 360, 420}) {
      for (int x = 0; x < frame.width; ++x) {
        const int v = frame.At(x, y).g;
        if (v == 0 || v == 255) continue;
        // Between a black and a white texel: the white one's share is how far the pixel's
        // centre lies past the left texel's centre, or the rest of the way.
        const float p = (static_cast<float>(x) + 0.5f) * step - 0.5f, f = p - std::floor(p);
        const int rising = static_cast<int>(std::lround(255 * f)), falling = static_cast<int>(std::lround(255 * (1 - f)));
        ++blended;
        phases.insert(static_cast<int>(f * 100));
        if (v != rising && v != falling && off++ == 0)
          first = "pixel " + std::to_string(x) + "," + std::to_string(y) + " is " + std::to_string(v) +
                  ", the shader's blend " + std::to_string(rising) + " or " + std::to_string(falling);
      }
    }
    EXPECT_GE(blended, 60) << "the slabs' edges cross the rows";
    EXPECT_GE(phases.size(), 10u) << "edges at many phases between texels";
    EXPECT_EQ(off, 0) << "of " << blended << " blended pixels; the first: " << first;
  }
}

}  // namespace
