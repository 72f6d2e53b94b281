// The 3D renderer on the offscreen SDL platform: cameras, far distance, orientation,
// instancing and quality levels.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/content/meshes.h"
#include "sdl_test_util.h"

namespace {

using engine::Color;
using engine::Vec3;
using sdltest::Rgba;

const Color kSky = Color::Rgb(0x102030);
const Color kRed = Color::Rgb(0xE02020);

engine::Camera& AddCamera(engine::Scene& s, float farClip) {
  auto& object = s.CreateObject("Camera");
  auto& camera = object.AddComponent<engine::Camera>();
  camera.background = kSky;
  camera.farClip = farClip;
  camera.nearClip = 0.3f;
  camera.fieldOfView = 60;
  return camera;
}

engine::MeshRenderer& AddBox(engine::Scene& s, Vec3 at, Color color, bool unlit = true, Vec3 size = {2, 2, 2}) {
  auto& object = s.CreateObject("Box");
  object.SetLocalPosition(at);
  object.SetLocalScale(size);
  auto& r = object.AddComponent<engine::MeshRenderer>();
  r.mesh = content::SharedUnitBox();
  auto material = std::make_shared<engine::Material>();
  material->color = color;
  material->unlit = unlit;
  r.SetSharedMaterial(material);
  return r;
}

TEST(SdlRender, FarClipHidesObjectsBeyondIt) {
  for (float farClip : {40.0f, 100.0f}) {
    SDL_ENGINE_OR_SKIP(engine);
    sdltest::LoadScene(*engine, "far", [farClip](engine::Scene& s) {
      AddCamera(s, farClip);
      AddBox(s, {0, 0, 50}, kRed);
    });
    sdltest::Frames(*engine, 1);
    auto frame = sdltest::Grab(*engine);
    ASSERT_EQ(frame.width, 1280);
    Rgba centre = frame.At(640, 360);
    if (farClip < 50) {
      EXPECT_TRUE(sdltest::Near(centre, sdltest::FromColor(kSky))) << "farClip " << farClip << ": " << centre.r << ","
                                                                   << centre.g << "," << centre.b;
    } else {
      EXPECT_TRUE(sdltest::Near(centre, sdltest::FromColor(kRed), 6))
          << "farClip " << farClip << ": " << centre.r << "," << centre.g << "," << centre.b;
    }
  }
}

TEST(SdlRender, CameraRightIsScreenRightAndUpIsUp) {
  SDL_ENGINE_OR_SKIP(engine);
  sdltest::LoadScene(*engine, "axes", [](engine::Scene& s) {
    auto& cam = AddCamera(s, 100);
    // Turned to look along +X: its right is then -Z.
    cam.gameObject().SetLocalEulerAngles({0, 90, 0});
    AddBox(s, {10, 0, -3}, kRed, true, {1, 1, 1});                       // right of the view
    AddBox(s, {10, 3, 0}, Color::Rgb(0x20E020), true, {1, 1, 1});        // above the centre
  });
  auto frame = sdltest::Grab(*engine);
  const Rgba sky = sdltest::FromColor(kSky);
  EXPECT_GT(frame.CountDifferent(640, 0, 1280, 720, sky), 100) << "the red box belongs on the right";
  int leftRed = 0, upperGreen = 0, lowerGreen = 0;
  for (int y = 0; y < 720; ++y)
    for (int x = 0; x < 1280; ++x) {
      Rgba p = frame.At(x, y);
      if (x < 640 && p.r > 150 && p.g < 100) ++leftRed;
      if (p.g > 150 && p.r < 100) (y < 360 ? upperGreen : lowerGreen)++;
    }
  EXPECT_EQ(leftRed, 0);
  EXPECT_GT(upperGreen, 100);
  EXPECT_EQ(lowerGreen, 0);
}

TEST(SdlRender, SharedMeshesDrawInstancedWithinFewDrawCalls) {
  SDL_ENGINE_OR_SKIP(engine);
  sdltest::LoadScene(*engine, "city", [](engine::Scene& s) {
    auto& cam = AddCamera(s, 500);
    cam.gameObject().SetLocalPosition({0, 40, -60});
    cam.gameObject().SetLocalEulerAngles({30, 0, 0});
    s.CreateObject("Sun").AddComponent<engine::Light>();
    std::vector<std::shared_ptr<engine::Material>> materials;
    for (int m = 0; m < 10; ++m) {
      auto mat = std::make_shared<engine::Material>();
      mat->color = Color{0.2f + 0.08f * m, 0.5f, 0.8f - 0.05f * m, 1};
      materials.push_back(mat);
    }
    for (int i = 0; i < 1000; ++i) {
      auto& o = s.CreateObject("Block");
      o.SetLocalPosition({static_cast<float>(i % 40) * 3 - 60, 0, static_cast<float>(i / 40) * 3});
      auto& r = o.AddComponent<engine::MeshRenderer>();
      r.mesh = content::SharedUnitBox();
      r.SetSharedMaterial(materials[i % 10]);
    }
  });
  engine->renderSettings().qualityLevel = 0;
  sdltest::Frames(*engine, 2);
  auto stats = engine->platform().renderStats();
  EXPECT_LE(stats.drawCalls, 3);
  EXPECT_GT(stats.triangles, 1000);
  EXPECT_LE(stats.triangles, 12000);
}

TEST(SdlRender, EveryQualityLevelDraws) {
  SDL_ENGINE_OR_SKIP(engine);
  sdltest::LoadScene(*engine, "quality", [](engine::Scene& s) {
    auto& cam = AddCamera(s, 100);
    cam.gameObject().SetLocalPosition({0, 3, -8});
    cam.gameObject().SetLocalEulerAngles({15, 0, 0});
    auto& sun = s.CreateObject("Sun");
    sun.SetLocalEulerAngles({50, 30, 0});
    sun.AddComponent<engine::Light>();
    auto& floor = s.CreateObject("Floor");
    auto& fr = floor.AddComponent<engine::MeshRenderer>();
    fr.mesh = content::Floor(40, 8);
    fr.material().color = Color::Rgb(0x808080);
    AddBox(s, {0, 1, 0}, kRed, false);
  });
  for (int q = 0; q <= 5; ++q) {
    engine->renderSettings().qualityLevel = q;
    sdltest::Frames(*engine, 1);
    auto frame = sdltest::Grab(*engine);
    Rgba box = frame.At(640, 330);
    EXPECT_GT(box.r, 100) << "quality " << q;
    EXPECT_LT(box.g, 80) << "quality " << q;
    auto stats = engine->platform().renderStats();
    EXPECT_GE(stats.drawCalls, q >= 4 ? 3 : 2) << "quality " << q;  // shadows add a pass
  }
}

}  // namespace
