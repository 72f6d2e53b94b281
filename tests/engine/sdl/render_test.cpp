// The 3D renderer on the offscreen SDL platform: cameras, far distance, orientation,
// instancing and quality levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality.h"
#include "engine/gl/gl.h"
#include "engine/gl/gpu_cache.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/widget.h"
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

// A shader that does not compile or link is refused with the driver's own words, so the
// log says what is wrong with it.
TEST(SdlRender, ABrokenShaderIsRefusedWithTheDriversMessage) {
  SDL_ENGINE_OR_SKIP(engine);
  const char* vertex = "#version 300 es\nvoid main() { gl_Position = vec4(0.0); }\n";
  const char* fragment = "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n";
  const char* broken = "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = nothing; }\n";
  const char* unfed = "#version 300 es\nprecision mediump float;\nin vec3 vFromNowhere;\nout vec4 c;\n"
                      "void main() { c = vec4(vFromNowhere, 1.0); }\n";
  std::string error;
  const GLuint good = engine::gl::BuildProgram("good", vertex, fragment, &error);
  EXPECT_NE(good, 0u) << error;
  glDeleteProgram(good);
  struct Case {
    const char* name;
    const char* fragment;
    const char* says;
  } cases[] = {{"broken", broken, "shader 'broken' (fragment) does not compile: "},
               {"unfed", unfed, "shader program 'unfed' does not link: "}};
  for (const Case& c : cases) {
    error.clear();
    EXPECT_EQ(engine::gl::BuildProgram(c.name, vertex, c.fragment, &error), 0u) << c.name;
    ASSERT_EQ(error.rfind(c.says, 0), 0u) << error;
    EXPECT_GT(error.size(), std::string(c.says).size() + 4) << "the driver's message follows: " << error;
  }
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

TEST(SdlRender, FrontFacesAreDrawnAndBackFacesCulled) {
  SDL_ENGINE_OR_SKIP(engine);
  sdltest::LoadScene(*engine, "faces", [](engine::Scene& s) {
    AddCamera(s, 100);
    // The light comes from behind the camera: faces towards the camera are lit, the
    // box's far inside faces (were they drawn) would be dark.
    auto& sun = s.CreateObject("Sun");
    auto& light = sun.AddComponent<engine::Light>();
    light.color = {1, 1, 1, 1};
    AddBox(s, {0, 0, 10}, Color::Rgb(0x808080), false);
  });
  engine->renderSettings().ambient = {0.1f, 0.1f, 0.1f, 1};
  sdltest::Frames(*engine, 1);
  Rgba c = sdltest::Grab(*engine).At(640, 360);
  EXPECT_GT(c.r, 110) << "the face towards the camera is lit";
  // Seen from inside, a box shows nothing: its faces all turn away.
  engine->scene()->Find("Box")->SetLocalScale({30, 30, 30});
  sdltest::Frames(*engine, 1);
  EXPECT_TRUE(sdltest::Near(sdltest::Grab(*engine).At(640, 360), sdltest::FromColor(kSky)));
}

// Seen from straight above under a sun straight down, a lit top face takes its colour
// times (ambient + sun), plus the sun's highlight, and fades towards the fog colour
// between 60 % of the far distance and the far distance itself.
TEST(SdlRender, LitSurfacesTakeTheirColourTheSunAndTheFog) {
  struct Case {
    const char* name;
    Color color;
    bool sun;
    float farClip;
  } cases[] = {
      {"grey in the sun", Color{0.4f, 0.4f, 0.4f, 1}, true, 100},
      {"red in the sun", Color{0.6f, 0.1f, 0.2f, 1}, true, 100},
      {"red without a sun", Color{0.6f, 0.1f, 0.2f, 1}, false, 100},
      {"red in the fog", Color{0.6f, 0.1f, 0.2f, 1}, true, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_ENGINE_OR_SKIP(engine);
    sdltest::LoadScene(*engine, "lit", [&c](engine::Scene& s) {
      auto& cam = AddCamera(s, c.farClip);
      cam.gameObject().SetLocalPosition({0, 10.1f, 0});
      cam.gameObject().SetLocalEulerAngles({90, 0, 0});
      if (c.sun) {
        auto& sun = s.CreateObject("Sun");
        sun.SetLocalEulerAngles({90, 0, 0});
        sun.AddComponent<engine::Light>();
      }
      AddBox(s, {0, 0, 0}, c.color, false, {2, 0.2f, 2});  // its top 10 m below the eye
    });
    engine->renderSettings().qualityLevel = 0;
    sdltest::Frames(*engine, 1);
    const engine::RenderSettings& rs = engine->renderSettings();
    const engine::Light light;
    const float sun[3] = {light.color.r, light.color.g, light.color.b};
    const float ambient[3] = {rs.ambient.r, rs.ambient.g, rs.ambient.b};
    const float fogColor[3] = {rs.fogColor.r, rs.fogColor.g, rs.fogColor.b};
    const float base[3] = {c.color.r, c.color.g, c.color.b};
    const float fogStart = c.farClip * 0.6f, fogAmount = std::clamp((10 - fogStart) / (c.farClip - fogStart), 0.0f, 1.0f);
    int expected[3];
    for (int i = 0; i < 3; ++i) {
      const float lit = c.sun ? base[i] * (ambient[i] + sun[i]) + 0.18f * sun[i] : base[i] * ambient[i];
      const float fogged = lit + (fogColor[i] - lit) * fogAmount * fogAmount;
      expected[i] = static_cast<int>(std::lround(std::clamp(fogged, 0.0f, 1.0f) * 255));
    }
    const Rgba got = sdltest::Grab(*engine).At(640, 360);
    EXPECT_TRUE(sdltest::Near(got, Rgba{expected[0], expected[1], expected[2], 255}, 8))
        << got.r << "," << got.g << "," << got.b << " where " << expected[0] << "," << expected[1] << "," << expected[2]
        << " was due";
  }
}

// From quality 4 a moving thing's shadow darkens the floor under it (found by a ray down),
// once wherever its parts' shadows overlap.
TEST(SdlRender, ShadowsDarkenTheFloorUnderABoxOnceFromQualityFour) {
  SDL_ENGINE_OR_SKIP(engine);
  sdltest::LoadScene(*engine, "shadow", [](engine::Scene& s) {
    auto& cam = AddCamera(s, 100);
    cam.gameObject().SetLocalPosition({0, 10, -6});
    cam.gameObject().SetLocalEulerAngles({60, 0, 0});
    auto& sun = s.CreateObject("Sun");
    sun.SetLocalEulerAngles({90, 0, 0});  // straight down
    sun.AddComponent<engine::Light>();
    auto& floor = s.CreateObject("Floor");
    auto& fr = floor.AddComponent<engine::MeshRenderer>();
    fr.mesh = content::Floor(40, 1);
    fr.material().color = Color::Rgb(0xC0C0C0);
    auto& ground = floor.AddComponent<engine::BoxCollider>();
    ground.size = {40, 1, 40};
    ground.center = {0, -0.5f, 0};
    // Two slabs of one thing, overlapping, 3 m up.
    auto& slab = AddBox(s, {0, 3, 0}, kRed, false, {1.5f, 0.3f, 1.5f});
    auto& other = AddBox(s, {0.6f, 3, 0.6f}, kRed, false, {1.5f, 0.3f, 1.5f});
    other.gameObject().SetParent(&slab.gameObject());
  });
  // The darkest grey on the floor: in a shadow, if any.
  auto darkestFloor = [&](int level) {
    engine->renderSettings().qualityLevel = level;
    sdltest::Frames(*engine, 1);
    auto f = sdltest::Grab(*engine);
    int darkest = 255;
    for (int y = 0; y < f.height; y += 2)
      for (int x = 0; x < f.width; x += 2) {
        Rgba p = f.At(x, y);
        if (std::abs(p.r - p.g) < 8 && std::abs(p.g - p.b) < 8) darkest = std::min(darkest, p.g);
      }
    return darkest;
  };
  const int plain = darkestFloor(3);
  for (int level : {4, 5}) {
    SCOPED_TRACE(level);
    const int shadowed = darkestFloor(level);
    EXPECT_LT(shadowed, plain - 40) << "plain " << plain << ", with shadows " << shadowed;
    EXPECT_GT(shadowed, plain / 2) << "darkened once where the slabs' shadows overlap";
  }
}

// The scenery's shadows are kept between frames: when the camera moves on to another
// part of the scenery, the shadows there are drawn, and those left behind go.
TEST(SdlRender, KeptSceneryShadowsFollowTheCamera) {
  SDL_ENGINE_OR_SKIP(engine);
  sdltest::LoadScene(*engine, "kept-shadow", [](engine::Scene& s) {
    auto& cam = AddCamera(s, 100);
    cam.gameObject().SetLocalEulerAngles({90, 0, 0});  // looking straight down
    auto& sun = s.CreateObject("Sun");
    sun.SetLocalEulerAngles({45, 0, 0});  // its light falls forward (+z) as much as down
    sun.AddComponent<engine::Light>();
    auto& floor = s.CreateObject("Floor");
    floor.SetStatic(true);
    auto& fr = floor.AddComponent<engine::MeshRenderer>();
    fr.mesh = content::Floor(400, 8);
    fr.material().color = Color::Rgb(0xC0C0C0);
    // A slab 6 m over the floor at x = -100 only: its shadow falls 6 m further on.
    AddBox(s, {-100, 6, 0}, kRed, false, {2, 0.3f, 2}).gameObject().SetStatic(true);
  });
  engine->renderSettings().qualityLevel = 5;
  // The floor where the slab's shadow would be, seen from 20 m above.
  auto floorAt = [&](float x) {
    engine->scene()->Find("Camera")->SetLocalPosition({x, 20, 6});
    sdltest::Frames(*engine, 2);
    return sdltest::Grab(*engine).At(640, 360).g;
  };
  const int open = floorAt(100);
  const int shadowed = floorAt(-100);
  const int openAgain = floorAt(100);
  EXPECT_LT(shadowed, open - 40) << "the slab's shadow where the camera moved to";
  EXPECT_NEAR(openAgain, open, 6) << "no shadow left over from where the camera was";
}

// Where surfaces lie exactly on one another, the one made last shows (drawn last, it passes
// the depth test at equal depth), whatever addresses their GPU copies got: the same scene
// looks the same on every start. A later engine's copies land in the memory an earlier one
// freed, in another order.
TEST(SdlRender, CoincidentSurfacesShowTheLastMadeOnEveryStart) {
  const Color colours[] = {kRed, Color::Rgb(0x20E020), Color::Rgb(0x2040F0), Color::Rgb(0xF0E020),
                           Color::Rgb(0xE020E0), Color::Rgb(0x20E0E0), Color::Rgb(0xF08020), Color::Rgb(0x808080)};
  for (int start = 0; start < 3; ++start) {
    SDL_ENGINE_OR_SKIP(engine);
    sdltest::LoadScene(*engine, "coincident", [&](engine::Scene& s) {
      AddCamera(s, 100);
      for (const Color& c : colours) AddBox(s, {0, 0, 10}, c).mesh = content::Box({2, 2, 2});
    });
    sdltest::Frames(*engine, 1);
    const Rgba centre = sdltest::Grab(*engine).At(640, 360);
    EXPECT_TRUE(sdltest::Near(centre, sdltest::FromColor(colours[7]), 6))
        << "start " << start << ": " << centre.r << "," << centre.g << "," << centre.b;
  }
}

TEST(SdlRender, GpuCopiesGoWhenTheirMeshesAndTexturesDo) {
  std::string error;
  engine::SdlPlatformOptions options;
  options.offscreen = true;
  auto platform = engine::CreateSdlPlatform(options, &error);
  if (!platform) GTEST_SKIP() << error;
  // The platform's context is current: a cache of our own.
  engine::GpuCache cache;
  auto mesh = content::Box({1, 1, 1});
  auto texture = std::make_shared<engine::Texture>(engine::Texture::Solid("t", 4, 4, 255, 0, 0));
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  const engine::GpuMesh& gm = cache.Mesh(mesh, buffer);
  EXPECT_TRUE(gm.drawable);
  EXPECT_EQ(gm.triangles, 12);
  cache.Mesh(mesh, buffer);
  cache.Texture(texture);
  cache.Texture(texture);
  EXPECT_EQ(cache.meshUploads(), 1u);
  EXPECT_EQ(cache.textureUploads(), 1u);
  mesh->version++;
  texture->version++;
  cache.Mesh(mesh, buffer);
  cache.Texture(texture);
  EXPECT_EQ(cache.meshUploads(), 2u);
  EXPECT_EQ(cache.textureUploads(), 2u);
  EXPECT_EQ(cache.meshCount(), 1u);
  mesh.reset();
  texture.reset();
  cache.Sweep();
  EXPECT_EQ(cache.meshCount(), 0u);
  EXPECT_EQ(cache.textureCount(), 0u);
  // A broken mesh is refused, not drawn.
  auto broken = std::make_shared<engine::Mesh>();
  broken->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  broken->indices = {0, 1, 7};
  EXPECT_FALSE(cache.Mesh(broken, buffer).drawable);
  cache.ReleaseAll();
  glDeleteBuffers(1, &buffer);
}

}  // namespace

TEST(SdlRender, StaticObjectsDrawFromInstancesUploadedOnce) {
  SDL_ENGINE_OR_SKIP(engine);
  const Color kGreen = Color::Rgb(0x20E020);
  sdltest::LoadScene(*engine, "statics", [&](engine::Scene& s) {
    AddCamera(s, 100);
    for (float x : {0.0f, 6.0f}) AddBox(s, {x, 0, 10}, kRed).gameObject().SetStatic(true);
    AddBox(s, {-6, 0, 10}, kGreen);
  });
  auto uploadsIn = [&](int frames) {
    int uploads = 0;
    for (int i = 0; i < frames; ++i) {
      sdltest::Frames(*engine, 1);
      uploads += engine->platform().renderStats().staticUploads;
    }
    return uploads;
  };
  EXPECT_EQ(uploadsIn(3), 0) << "the first frame uploaded them; nothing changed since";
  auto frame = sdltest::Grab(*engine);
  const Rgba red = sdltest::FromColor(kRed), sky = sdltest::FromColor(kSky);
  EXPECT_TRUE(sdltest::Near(frame.At(640, 360), red, 6));
  EXPECT_GT(frame.CountDifferent(860, 300, 1000, 420, sky), 1000) << "the second static box, right of centre";
  EXPECT_GT(frame.CountDifferent(280, 300, 420, 420, sky), 1000) << "the moving box, left of centre";

  engine->scene()->Objects()[1]->SetLocalPosition({0, 8, 10});  // the first static box leaves the centre
  EXPECT_EQ(uploadsIn(1), 1);
  frame = sdltest::Grab(*engine);
  EXPECT_TRUE(sdltest::Near(frame.At(640, 360), sky)) << "drawn where it is now, not where it was";
  EXPECT_EQ(uploadsIn(2), 0);
}

// Flat-coloured faces put after the textured ones read their one texel once a corner:
// the picture is the same as when every pixel reads it, at a plain level and in the
// scenery's shadows, in one draw more.
TEST(SdlRender, FlatColouredFacesLookTheSameReadOnceACorner) {
  // Four texels, each row and column its own colour, so a texel read upside down or
  // sideways shows.
  auto texture = std::make_shared<engine::Texture>(engine::Texture::Solid("palette", 2, 2, 0, 0, 0));
  const uint8_t texels[16] = {230, 40, 40, 255, 40, 200, 60, 255, 50, 70, 220, 255, 240, 200, 40, 255};
  std::copy(std::begin(texels), std::end(texels), texture->pixels.begin());
  texture->smooth = true;
  content::MeshBuilder b;
  auto quad = [&](float x, engine::Vec2 uv0, engine::Vec2 uv1) {
    b.FlatQuad({x - 1.5f, 0, 1.5f}, {x + 1.5f, 0, 1.5f}, {x + 1.5f, 0, -1.5f}, {x - 1.5f, 0, -1.5f}, {0, 1, 0}, uv0, uv1);
  };
  quad(-4, {0.75f, 0.25f}, {0.75f, 0.25f});  // top right texel: green
  quad(0, {0, 0}, {1, 1});                   // the whole texture
  quad(4, {0.25f, 0.75f}, {0.25f, 0.75f});   // bottom left texel: blue
  auto perPixel = b.Build("per pixel");
  auto perCorner = b.Build("per corner");
  engine::PutOneTexelTrianglesLast(*perCorner);
  ASSERT_EQ(perCorner->oneTexelFrom, 6u);

  SDL_ENGINE_OR_SKIP(engine);
  sdltest::LoadScene(*engine, "palette", [&](engine::Scene& s) {
    auto& cam = AddCamera(s, 100);
    cam.gameObject().SetLocalPosition({0, 9, 0});
    cam.gameObject().SetLocalEulerAngles({90, 0, 0});
    auto& sun = s.CreateObject("Sun");
    sun.SetLocalEulerAngles({60, 20, 0});
    sun.AddComponent<engine::Light>();
    auto& floor = s.CreateObject("Floor");
    floor.SetStatic(true);
    auto& fr = floor.AddComponent<engine::MeshRenderer>();
    fr.mesh = perPixel;
    fr.material().mainTexture = texture;
    fr.material().color = Color{0.9f, 0.9f, 0.9f, 1};
    // A post whose shadow falls across the three quads at quality 5.
    AddBox(s, {0, 2, 0}, kRed, false, {0.4f, 4, 0.4f}).gameObject().SetStatic(true);
  });
  for (int level : {0, 5}) {
    SCOPED_TRACE(level);
    engine->renderSettings().qualityLevel = level;
    auto& floor = *engine->scene()->Find("Floor")->GetComponent<engine::MeshRenderer>();
    auto grab = [&](const std::shared_ptr<engine::Mesh>& mesh, int& draws) {
      floor.mesh = mesh;
      engine->scene()->MarkStaticChanged();
      sdltest::Frames(*engine, 2);
      draws = engine->platform().renderStats().drawCalls;
      return sdltest::Grab(*engine);
    };
    int drawsPerPixel = 0, drawsPerCorner = 0;
    const auto want = grab(perPixel, drawsPerPixel);
    const auto got = grab(perCorner, drawsPerCorner);
    EXPECT_EQ(drawsPerCorner, drawsPerPixel + 1);
    int differing = 0;
    for (int y = 0; y < got.height; y += 3)
      for (int x = 0; x < got.width; x += 3) differing += !sdltest::Near(got.At(x, y), want.At(x, y), 4);
    EXPECT_LT(differing, 40) << "pixels of " << got.width / 3 * (got.height / 3) << " that changed";
    const Rgba green = got.At(640 - 277, 360), blue = got.At(640 + 277, 360);
    EXPECT_GT(green.g, green.r + 60) << green.r << "," << green.g << "," << green.b;
    EXPECT_GT(blue.b, blue.g + 60) << blue.r << "," << blue.g << "," << blue.b;
  }
}

// On a software renderer every level draws the 3D view smaller and stretches it over the
// whole frame: a sharp edge in the scene comes out softened, while the UI drawn over it
// stays sharp.
TEST(SdlRender, TheViewIsDrawnSmallerAndStretchedUnderASharpUi) {
  const Color kBlue = Color::Rgb(0x2040E0);
  const Color kWhite = Color::Rgb(0xFFFFFF);
  // Fog tints the walls towards the frame's edges, so colours are told apart broadly.
  auto red = [](Rgba p) { return p.r > p.b + 100; };
  auto blue = [](Rgba p) { return p.b > p.r + 100; };
  for (int level : {0, 1, 3, 5}) {
    SCOPED_TRACE(level);
    SDL_ENGINE_OR_SKIP(engine);
    sdltest::LoadScene(*engine, "stretch", [&](engine::Scene& s) {
      AddCamera(s, 100);
      AddBox(s, {-50.3f, 0, 20}, kRed, true, {100, 100, 1});  // red up to just left of the middle
      AddBox(s, {49.7f, 0, 20}, kBlue, true, {100, 100, 1});
      auto& canvas = s.CreateObject("Canvas");
      canvas.AddComponent<engine::Canvas>();
      canvas.AddComponent<engine::Widget>().Stretch();
      auto& panel = s.CreateObject("Panel", &canvas);
      panel.AddComponent<engine::Widget>().Place({0, 0}, {100, 100}, {200, 100});
      panel.AddComponent<engine::Image>().color = kWhite;
    });
    engine->renderSettings().qualityLevel = level;
    sdltest::Frames(*engine, 1);
    const auto frame = sdltest::Grab(*engine);
    EXPECT_TRUE(red(frame.At(2, 717))) << "the view reaches every corner of the frame";
    EXPECT_TRUE(blue(frame.At(1277, 2)));
    // Along the middle row, colours between the two walls': the edge softened.
    const Rgba leftWall = frame.At(560, 360), rightWall = frame.At(700, 360);
    int between = 0;
    for (int x = 600; x < 680; ++x) {
      const Rgba p = frame.At(x, 360);
      if (!sdltest::Near(p, leftWall, 12) && !sdltest::Near(p, rightWall, 12)) ++between;
    }
    EXPECT_GT(between, 0) << "pixels between red and blue";
    // The panel's left edge: white on its first column, the view's red just before it.
    EXPECT_TRUE(sdltest::Near(frame.At(100, 150), sdltest::FromColor(kWhite), 8));
    EXPECT_TRUE(red(frame.At(99, 150)));
  }
}

// Where the level smooths edges, the stretching pass blurs an edge's stair steps along the
// edge and keeps it as sharp as a plain stretch across: the squared differences between
// neighbours along the edge drop (the steps' jumps spread out), those across it do not,
// for an edge lying either way.
TEST(SdlRender, SmoothingSpreadsTheStairStepsAlongAnEdge) {
  const Color kWhite = Color::Rgb(0xFFFFFF);
  struct Energy {
    double along = 0, across = 0;
  };
  for (bool lying : {true, false}) {
    SCOPED_TRACE(lying ? "near-horizontal edge" : "near-vertical edge");
    SDL_ENGINE_OR_SKIP(engine);
    sdltest::LoadScene(*engine, "steps", [&](engine::Scene& s) {
      AddCamera(s, 100);
      // White below (or left of) an edge a few degrees off the screen's axis.
      auto& box = AddBox(s, lying ? Vec3{0, -50.2f, 20} : Vec3{-50.2f, 0, 20}, kWhite, true, {100, 100, 1});
      box.gameObject().SetLocalEulerAngles({0, 0, 4});
    });
    auto measure = [&](int level) {
      engine->renderSettings().qualityLevel = level;
      sdltest::Frames(*engine, 1);
      const auto frame = sdltest::Grab(*engine);
      Energy e;
      for (int a = 400; a < 880; ++a)
        for (int b = 300; b < 420; ++b) {
          const int x = lying ? a : b + 280, y = lying ? b : a - 280;
          const double here = frame.At(x, y).g;
          const double along = (lying ? frame.At(x + 1, y).g : frame.At(x, y + 1).g) - here;
          const double across = (lying ? frame.At(x, y + 1).g : frame.At(x + 1, y).g) - here;
          e.along += along * along;
          e.across += across * across;
        }
      return e;
    };
    ASSERT_FALSE(engine::PresetFor(1).antiAlias);
    ASSERT_TRUE(engine::PresetFor(2).antiAlias);
    const Energy plain = measure(1), smoothed = measure(2);
    EXPECT_GT(plain.along, 0) << "the edge crosses the window";
    EXPECT_LT(smoothed.along, plain.along * 0.92) << "plain " << plain.along << ", smoothed " << smoothed.along;
    EXPECT_GT(smoothed.across, plain.across * 0.95) << "plain " << plain.across << ", smoothed " << smoothed.across;
  }
}
