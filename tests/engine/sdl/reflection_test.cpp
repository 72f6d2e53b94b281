// Glossy surfaces mirror the sun's environment: more of it at a glancing angle, none
// without an environment or without gloss, and in the shade as in the sun.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/content/meshes.h"
#include "sdl_test_util.h"

namespace {

using engine::Color;
using engine::Vec3;

std::shared_ptr<engine::Texture> GreenWorld() {
  return std::make_shared<engine::Texture>(engine::Texture::Solid("Green", 8, 4, 20, 230, 40));
}

// A grey panel at the centre of the view, face on unless turned, lit from the side.
sdltest::Rgba PanelCentre(engine::Engine& engine, float reflectivity, bool environment, float turnDegrees = 0) {
  static int scenes = 0;
  sdltest::LoadScene(engine, "gloss" + std::to_string(++scenes), [&](engine::Scene& s) {
    auto& cam = s.CreateObject("Camera").AddComponent<engine::Camera>();
    cam.background = Color::Rgb(0x102030);
    cam.farClip = 100;
    auto& sun = s.CreateObject("Sun");
    sun.SetLocalEulerAngles({40, 60, 0});  // from the upper left, its highlights off the centre
    auto& light = sun.AddComponent<engine::Light>();
    if (environment) light.environment = GreenWorld();
    auto& box = s.CreateObject("Box");
    box.SetLocalPosition({0, 0, 6});
    box.SetLocalEulerAngles({0, turnDegrees, 0});
    box.SetLocalScale({8, 6, 0.1f});  // a panel: its front face fills the centre however turned
    auto& r = box.AddComponent<engine::MeshRenderer>();
    r.mesh = content::SharedUnitBox();
    auto material = std::make_shared<engine::Material>();
    material->color = Color::Rgb(0x808080);
    material->reflectivity = reflectivity;
    r.SetSharedMaterial(material);
  });
  sdltest::Frames(engine, 2);
  return sdltest::Grab(engine).At(640, 360);
}

int Greenness(sdltest::Rgba c) { return c.g - (c.r + c.b) / 2; }

TEST(SdlReflection, AGlossySurfaceShowsTheEnvironmentAndAMatteOneDoesNot) {
  SDL_ENGINE_OR_SKIP(engine);
  const sdltest::Rgba matte = PanelCentre(*engine, 0, true);
  const sdltest::Rgba noWorld = PanelCentre(*engine, 0.8f, false);
  const sdltest::Rgba glossy = PanelCentre(*engine, 0.8f, true);
  EXPECT_LT(std::abs(Greenness(matte)), 6) << "grey stays grey";
  EXPECT_LT(std::abs(Greenness(noWorld)), 6) << "no environment, nothing mirrored";
  EXPECT_GT(Greenness(glossy), 40) << glossy.r << "," << glossy.g << "," << glossy.b;
}

TEST(SdlReflection, MoreIsMirroredAtAGlancingAngle) {
  SDL_ENGINE_OR_SKIP(engine);
  const sdltest::Rgba faceOn = PanelCentre(*engine, 0.5f, true);
  const sdltest::Rgba glancing = PanelCentre(*engine, 0.5f, true, 70);
  EXPECT_GT(Greenness(glancing), Greenness(faceOn) + 15);
}

}  // namespace
