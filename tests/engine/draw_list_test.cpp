// What the engine hands the platform to draw, worked out headless: each enabled camera's
// view culled by its frustum and far distance, the sun, moving things' flat shadows and
// the scenery's shadow casters on the best qualities, and static objects in batches made
// once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine_fixture.h"

namespace engine {
namespace {
using fixture::EngineFixture;

std::shared_ptr<Mesh> UnitBox() {
  static auto mesh = [] {
    auto m = std::make_shared<Mesh>();
    for (float x : {-0.5f, 0.5f})
      for (float y : {-0.5f, 0.5f})
        for (float z : {-0.5f, 0.5f}) m->positions.push_back({x, y, z});
    m->indices = {0, 1, 2, 1, 3, 2};
    return m;
  }();
  return mesh;
}

std::shared_ptr<Material> Paint(Color color, bool unlit = false) {
  auto m = std::make_shared<Material>();
  m->color = color;
  m->unlit = unlit;
  return m;
}

MeshRenderer& AddBox(Scene& s, const std::string& name, Vec3 at, bool isStatic = false, Vec3 scale = {1, 1, 1}) {
  auto& o = s.CreateObject(name);
  o.SetLocalPosition(at);
  o.SetLocalScale(scale);
  o.SetStatic(isStatic);
  auto& r = o.AddComponent<MeshRenderer>();
  r.mesh = UnitBox();
  r.SetSharedMaterial(Paint(Color::Rgb(0x808080)));
  return r;
}

// A camera at the origin looking along +Z: 60 degrees high, 16:9, drawing to 100 m.
Camera& AddCamera(Scene& s, const std::string& name = "Eye") {
  auto& camera = s.CreateObject(name).AddComponent<Camera>();
  camera.farClip = 100;
  return camera;
}

bool Shown(EngineFixture& f, const std::string& name) {
  return f.engine.drawList().Shows(*f.Object(name).GetComponent<MeshRenderer>());
}

struct CullCase {
  const char* name;
  Vec3 at;
  Vec3 scale;
  bool visible;
};

TEST(DrawList, EachCameraSeesOnlyWhatIsInsideItsFrustum) {
  const CullCase cases[] = {
      {"ahead", {0, 0, 10}, {1, 1, 1}, true},
      {"behind", {0, 0, -10}, {1, 1, 1}, false},
      {"beyond the far distance", {0, 0, 102}, {1, 1, 1}, false},
      {"across the far distance", {0, 0, 100.4f}, {1, 1, 1}, true},
      {"off to the left", {-40, 0, 10}, {1, 1, 1}, false},
      {"off to the left but wide enough to reach in", {-40, 0, 10}, {60, 1, 1}, true},
      {"above the view", {0, 30, 10}, {1, 1, 1}, false},
      {"just inside the right edge", {10.8f, 0, 10}, {1, 1, 1}, true},
      {"nearer than the near plane", {0, 0, -0.2f}, {0.2f, 0.2f, 0.2f}, false},
  };
  for (bool isStatic : {false, true}) {
    EngineFixture f;
    f.Start([&](Scene& s) {
      AddCamera(s);
      for (const CullCase& c : cases) AddBox(s, c.name, c.at, isStatic, c.scale);
    });
    f.Frames(1);
    ASSERT_EQ(f.engine.drawList().cameras.size(), 1u);
    for (const CullCase& c : cases) {
      // Static boxes go in batches by ground cell; each case stands in a cell of its own only
      // when far apart, so check the static ones one at a time.
      if (isStatic) {
        for (const CullCase& other : cases) f.Object(other.name).SetActive(&other == &c);
        f.Frames(1);
      }
      EXPECT_EQ(Shown(f, c.name), c.visible) << c.name << (isStatic ? " (static)" : " (moving)");
    }
  }
}

TEST(DrawList, HiddenDisabledUnseenAndMeshlessRenderersAreNotDrawn) {
  EngineFixture f;
  f.Start([](Scene& s) {
    AddCamera(s);
    AddBox(s, "Plain", {0, 0, 10});
    AddBox(s, "Hidden", {0, 0, 10}).gameObject().SetActive(false);
    AddBox(s, "Disabled", {0, 0, 10}).enabled = false;
    AddBox(s, "Clear", {0, 0, 10}).material().color.a = 0;
    AddBox(s, "NoMesh", {0, 0, 10}).mesh = nullptr;
  });
  f.Frames(1);
  const auto& items = f.engine.drawList().cameras.at(0).visible.items;
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(&items[0].renderer->gameObject(), &f.Object("Plain"));
}

TEST(DrawList, CamerasGoByDepthWithTheirViewportsInPixels) {
  EngineFixture f;
  f.Start([](Scene& s) {
    auto& mirror = AddCamera(s, "Mirror");
    mirror.depth = 5;
    mirror.viewport = {0.75f, 0.75f, 0.25f, 0.25f};
    AddCamera(s, "Main").depth = -1;
    AddCamera(s, "Off").enabled = false;
    AddCamera(s, "Empty").viewport = {0.5f, 0.5f, 0, 0.3f};
    s.CreateObject("Sun").AddComponent<Light>().intensity = 2;
    s.CreateObject("Moon").AddComponent<Light>();
  });
  f.Frames(1);
  const DrawList& list = f.engine.drawList();
  ASSERT_EQ(list.cameras.size(), 2u);
  EXPECT_EQ(list.cameras[0].camera->gameObject().name(), "Main");
  EXPECT_EQ(list.cameras[1].camera->gameObject().name(), "Mirror");
  const CameraView& m = list.cameras[1];
  EXPECT_EQ((std::vector<int>{m.x, m.y, m.width, m.height}), (std::vector<int>{960, 540, 320, 180}));
  EXPECT_TRUE(list.sun.on);
  EXPECT_FLOAT_EQ(list.sun.color.x, 2.0f) << "the first light in creation order";

  f.Object("Sun").GetComponent<Light>()->enabled = false;
  f.Object("Main").GetComponent<Camera>()->enabled = false;
  f.Frames(1);
  EXPECT_FLOAT_EQ(f.engine.drawList().sun.color.x, Light{}.color.r);
  EXPECT_EQ(f.engine.drawList().cameras.size(), 1u);
}

TEST(DrawList, ShadowCastersAreFoundOnlyWhenTheQualityCastsShadows) {
  EngineFixture f;
  f.Start([](Scene& s) {
    auto& eye = AddCamera(s);
    eye.gameObject().SetLocalPosition({0, 5, 0});
    auto& sun = s.CreateObject("Sun");
    sun.SetLocalEulerAngles({60, 0, 0});  // from behind and above the camera
    sun.AddComponent<Light>();
    AddBox(s, "Ahead", {0, 0, 10}, true);
    AddBox(s, "Glow", {0, 0, 12}, true).SetSharedMaterial(Paint(Color::Rgb(0xffff00), true));
    // Behind the camera, between the sun and the ground it looks at.
    AddBox(s, "Overhead", {0, 12, -6}, true, {4, 4, 4});
    AddBox(s, "FarAway", {0, 0, 400}, true);
  });
  auto castersAt = [&](int level) {
    f.engine.renderSettings().qualityLevel = level;
    f.Frames(1);
    const StaticBatches& statics = *f.engine.drawList().statics;
    const ShadowView& shadow = f.engine.drawList().cameras.at(0).shadow;
    std::vector<std::string> names;
    for (const auto* batches : {&shadow.casters.staticBatches, &shadow.casters.coarseStaticBatches})
      for (uint32_t index : *batches) {
        const StaticBatch& b = statics.batches()[index];
        for (uint32_t i = b.first; i < b.first + b.count; ++i) names.push_back(statics.renderers()[i]->gameObject().name());
      }
    std::sort(names.begin(), names.end());
    return std::make_pair(shadow.on, names);
  };
  EXPECT_EQ(castersAt(4), std::make_pair(false, std::vector<std::string>{}));
  EXPECT_EQ(castersAt(5), std::make_pair(true, std::vector<std::string>{"Ahead", "Overhead"}))
      << "unlit and far things cast no shadow";
  EXPECT_FALSE(Shown(f, "Overhead")) << "it casts into the view without being in it";
}

// Small things are left out once they would cover fewer pixels than the quality level
// allows; big ones stay to the far distance. A 0.2 m box (radius 0.17 m) covers 3 pixels
// of 720 lines at about 36 m, 2 at 54 m, 1 at 108 m (60 degree view).
TEST(DrawList, SmallFarThingsAreLeftOutByTheQualitysSizeLimit) {
  struct Case {
    const char* name;
    float distance, size;
    bool at0, at2, at5;
  } cases[] = {
      {"small and near", 20, 0.2f, true, true, true},
      {"small at 45 m", 45, 0.2f, false, true, true},
      {"small at 80 m", 80, 0.2f, false, false, true},
      {"big at 95 m", 95, 3, true, true, true},
  };
  EngineFixture f;
  f.Start([&](Scene& s) {
    AddCamera(s);
    float x = -3;
    for (const Case& c : cases) AddBox(s, c.name, {x += 1.5f, 0, c.distance}, false, {c.size, c.size, c.size});
  });
  for (int level : {0, 2, 5}) {
    f.engine.renderSettings().qualityLevel = level;
    f.Frames(1);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at quality " + std::to_string(level));
      EXPECT_EQ(Shown(f, c.name), level == 0 ? c.at0 : level == 2 ? c.at2 : c.at5);
    }
  }
}

// Cars cast shadows from quality 4; the scenery only at 5, where there is time for it.
TEST(DrawList, SceneryCastsShadowsOnlyAtTheBestQuality) {
  EngineFixture f;
  f.Start([](Scene& s) {
    AddCamera(s).gameObject().SetLocalPosition({0, 5, 0});
    auto& sun = s.CreateObject("Sun");
    sun.SetLocalEulerAngles({60, 0, 0});
    sun.AddComponent<Light>();
    AddBox(s, "Car", {0, 0, 10});
    AddBox(s, "House", {3, 0, 12}, true);
  });
  for (int level : {4, 5}) {
    SCOPED_TRACE(level);
    f.engine.renderSettings().qualityLevel = level;
    f.Frames(1);
    const CameraView& view = f.engine.drawList().cameras.at(0);
    ASSERT_EQ(view.groundShadows.items.size(), 1u);
    EXPECT_EQ(view.groundShadows.items[0].renderer->gameObject().name(), "Car");
    EXPECT_EQ(view.shadow.on, level == 5);
    EXPECT_TRUE(view.shadow.casters.items.empty()) << "moving things stay out of the shadow map";
    EXPECT_EQ(view.shadow.casters.coarseStaticBatches.size() + view.shadow.casters.staticBatches.size(),
              level == 5 ? 1u : 0u);
  }
}

// A sky's mesh holds directions drawn round the eye, so wherever its object stands it is
// in every view, and it never casts a shadow; it keeps a static batch of its own.
TEST(DrawList, ASkyIsAlwaysInViewAndCastsNoShadow) {
  for (bool isStatic : {false, true}) {
    SCOPED_TRACE(isStatic ? "static" : "moving");
    EngineFixture f;
    f.Start([&](Scene& s) {
      AddCamera(s).gameObject().SetLocalPosition({0, 5, 0});
      auto& sun = s.CreateObject("Sun");
      sun.SetLocalEulerAngles({60, 0, 0});
      sun.AddComponent<Light>();
      auto sky = Paint(Color::Rgb(0x6699ff));
      sky->sky = true;
      AddBox(s, "SkyBehind", {0, 0, -50}, isStatic).SetSharedMaterial(sky);
      AddBox(s, "SkyFarAway", {0, 0, 5000}, isStatic).SetSharedMaterial(sky);
      AddBox(s, "Ahead", {0, 0, 10}, isStatic);
    });
    f.engine.renderSettings().qualityLevel = 5;
    f.Frames(1);
    EXPECT_TRUE(Shown(f, "SkyBehind"));
    EXPECT_TRUE(Shown(f, "SkyFarAway"));
    EXPECT_TRUE(Shown(f, "Ahead"));
    const CameraView& view = f.engine.drawList().cameras.at(0);
    ASSERT_TRUE(view.shadow.on);
    std::vector<std::string> casters;
    for (const DrawItem& item : view.groundShadows.items) casters.push_back(item.renderer->gameObject().name());
    const StaticBatches& statics = *f.engine.drawList().statics;
    for (const auto* batches : {&view.shadow.casters.staticBatches, &view.shadow.casters.coarseStaticBatches})
      for (uint32_t index : *batches) {
        const StaticBatch& b = statics.batches()[index];
        for (uint32_t i = b.first; i < b.first + b.count; ++i) casters.push_back(statics.renderers()[i]->gameObject().name());
      }
    EXPECT_EQ(casters, (std::vector<std::string>{"Ahead"}));
  }
}

// The mesh a view draws a renderer with: its own, its coarser one, or none (not drawn).
const Mesh* DrawnMesh(const DrawList& list, const VisibleSet& set, const MeshRenderer& r) {
  for (const DrawItem& item : set.items)
    if (item.renderer == &r) return item.mesh.get();
  const StaticBatches& statics = *list.statics;
  for (const auto* batches : {&set.staticBatches, &set.coarseStaticBatches})
    for (uint32_t index : *batches) {
      const StaticBatch& b = statics.batches()[index];
      for (uint32_t i = b.first; i < b.first + b.count; ++i)
        if (statics.renderers()[i] == &r) return batches == &set.staticBatches ? b.mesh.get() : b.mesh->coarser.get();
    }
  return nullptr;
}

// A map camera seeing as far as the test cameras, drawn after those below `depth`, and a
// sun high in the sky.
void AddMapAndSun(Scene& s, float depth) {
  auto& map = s.CreateObject("Map").AddComponent<Camera>();
  map.farClip = 300;
  map.plainView = true;
  map.depth = depth;
  auto& sun = s.CreateObject("Sun");
  sun.SetLocalEulerAngles({60, 0, 0});
  sun.AddComponent<Light>();
}

// Moving things near the eye cast flat shadows from quality 4: each lit part of a
// hierarchy pressed along the sun's rays onto the ground found under the hierarchy's
// lowest point, with its shadow shape where it has one and its coarser mesh otherwise;
// things with an empty shadow shape, too far off, unlit or over no ground cast none, and
// neither does a map camera.
TEST(DrawList, MovingThingsCastFlatShadowsOntoTheGroundUnderThem) {
  auto body = std::make_shared<Mesh>(*UnitBox());
  body->coarser = std::make_shared<Mesh>(*UnitBox());
  auto tyre = std::make_shared<Mesh>(*UnitBox());
  tyre->coarser = std::make_shared<Mesh>(*UnitBox());
  tyre->outline = std::make_shared<Mesh>(*UnitBox());
  auto rim = std::make_shared<Mesh>(*UnitBox());
  rim->outline = std::make_shared<Mesh>();
  EngineFixture f;
  f.Start([&](Scene& s) {
    AddCamera(s).gameObject().SetLocalPosition({0, 6, 0});
    AddMapAndSun(s, 1);
    auto& floor = s.CreateObject("Floor");
    auto& ground = floor.AddComponent<BoxCollider>();
    ground.size = {60, 1, 400};
    ground.center = {0, -0.5f, 0};
    // A car in the air: its wheel hangs lowest, 2 m over the floor.
    auto& car = AddBox(s, "Car", {0, 3, 15});
    car.mesh = body;
    auto& wheel = AddBox(s, "Wheel", {0, 0, 0});
    wheel.mesh = tyre;
    wheel.gameObject().SetParent(&car.gameObject());
    wheel.gameObject().SetLocalPosition({0, -0.5f, 0});
    auto& hub = AddBox(s, "Rim", {0, 0, 0});
    hub.mesh = rim;
    hub.gameObject().SetParent(&wheel.gameObject());
    AddBox(s, "Lamp", {1, 3, 15}).SetSharedMaterial(Paint(Color::Rgb(0xffff00), true));
    AddBox(s, "OverNothing", {45, 3, 40});
    AddBox(s, "FarOff", {0, 0.5f, 90});
  });
  for (int level : {3, 4, 5}) {
    SCOPED_TRACE(level);
    f.engine.renderSettings().qualityLevel = level;
    f.Frames(1);
    const DrawList& list = f.engine.drawList();
    ASSERT_EQ(list.cameras.size(), 2u);
    EXPECT_TRUE(list.cameras[1].groundShadows.items.empty()) << "a map camera";
    const VisibleSet& shadows = list.cameras[0].groundShadows;
    std::vector<std::string> names;
    for (const DrawItem& item : shadows.items) names.push_back(item.renderer->gameObject().name());
    std::sort(names.begin(), names.end());
    const std::vector<std::string> expected = level == 3 ? std::vector<std::string>{} : std::vector<std::string>{"Car", "Wheel"};
    EXPECT_EQ(names, expected);
    const Vec3 sun = list.sun.direction;
    for (const DrawItem& item : shadows.items) {
      SCOPED_TRACE(item.renderer->gameObject().name());
      const Mesh& cast = *item.renderer->mesh;
      EXPECT_EQ(item.mesh, cast.outline ? cast.outline : cast.coarser ? cast.coarser : item.renderer->mesh);
      // A corner of the mesh lands a few centimetres over the floor, where its ray along
      // the sun meets it.
      const Vec3 corner = item.renderer->gameObject().WorldMatrix().TransformPoint({0.5f, 0.5f, -0.5f});
      const Vec3 landed = item.model.TransformPoint({0.5f, 0.5f, -0.5f});
      EXPECT_NEAR(landed.y, 0.03f, 1e-3f);
      const Vec3 alongRay = corner + sun * ((landed.y - corner.y) / sun.y);
      EXPECT_NEAR(landed.x, alongRay.x, 1e-3f);
      EXPECT_NEAR(landed.z, alongRay.z, 1e-3f);
    }
  }
}

// Seen from afar, a mesh with a coarser stand-in is drawn with it: moving things past the
// quality level's detail distance (8 m at 0, 14 m at 2, 32 m at 5), scenery past
// its own (to its box: 60 m, 90 m, 160 m); an empty stand-in leaves the thing out. A
// moving thing with an outline takes it past the outline distance (40 m at 0, 50 m at 2,
// 90 m at 5). Shadow maps and flat shadows always take the stand-in, and a map camera
// draws nothing else (outlines where there are) and casts no shadow.
TEST(DrawList, FarThingsShadowMapsAndMapCamerasTakeTheCoarserMesh) {
  auto full = std::make_shared<Mesh>(*UnitBox());
  full->coarser = std::make_shared<Mesh>(*UnitBox());
  auto spring = std::make_shared<Mesh>(*UnitBox());
  spring->coarser = std::make_shared<Mesh>();  // not missed from afar
  auto outlined = std::make_shared<Mesh>(*UnitBox());
  outlined->coarser = std::make_shared<Mesh>(*UnitBox());
  outlined->outline = std::make_shared<Mesh>(*UnitBox());
  struct Case {
    const char* name;
    float distance;
    bool isStatic, empty;
    int coarseFrom;  // the first quality level that still draws it whole; 6: none
    int outlineTo = -1;  // the last quality level that draws it with its outline; -1: none
  } cases[] = {
      {"car at 5 m", 5, false, false, 0},     {"car at 10 m", 10, false, false, 1},
      {"car at 25 m", 25, false, false, 3},
      {"car at 60 m", 60, false, false, 6},   {"spring at 10 m", 10, false, true, 1},
      {"outlined car at 25 m", 25, false, false, 3, -1}, {"outlined car at 45 m", 45, false, false, 6, 0},
      {"outlined car at 60 m", 60, false, false, 6, 2},  {"outlined car at 100 m", 100, false, false, 6, 5},
      {"house at 50 m", 50, true, false, 0},  {"house at 140 m", 140, true, false, 5},
      {"house at 200 m", 200, true, false, 6},
  };
  EngineFixture f;
  f.Start([&](Scene& s) {
    AddCamera(s).farClip = 300;
    AddMapAndSun(s, 1);
    float x = -3;
    for (const Case& c : cases) {
      const bool hasOutline = std::string(c.name).starts_with("outlined");
      AddBox(s, c.name, {x += 1, 0, c.distance}, c.isStatic).mesh = c.empty ? spring : hasOutline ? outlined : full;
    }
  });
  for (int level : {0, 2, 5}) {
    f.engine.renderSettings().qualityLevel = level;
    f.Frames(1);
    const DrawList& list = f.engine.drawList();
    ASSERT_EQ(list.cameras.size(), 2u);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at quality " + std::to_string(level));
      const MeshRenderer& r = *f.Object(c.name).GetComponent<MeshRenderer>();
      const bool whole = level >= c.coarseFrom;
      const Mesh* far = r.mesh->outline && level <= c.outlineTo ? r.mesh->outline.get() : r.mesh->coarser.get();
      const Mesh* expected = whole ? r.mesh.get() : c.empty ? nullptr : far;
      EXPECT_EQ(DrawnMesh(list, list.cameras[0].visible, r), expected);
      const Mesh* onTheMap = r.mesh->outline ? r.mesh->outline.get() : r.mesh->coarser.get();
      EXPECT_EQ(DrawnMesh(list, list.cameras[1].visible, r), c.empty ? nullptr : onTheMap);
    }
    EXPECT_FALSE(list.cameras[1].shadow.on) << "a map camera casts no shadows";
    if (level < 5) continue;
    const ShadowView& shadow = list.cameras[0].shadow;
    ASSERT_TRUE(shadow.on);
    const auto& flat = list.cameras[0].groundShadows.items;
    ASSERT_FALSE(flat.empty());
    for (const DrawItem& item : flat) {
      SCOPED_TRACE(item.renderer->gameObject().name());
      EXPECT_EQ(item.mesh, item.renderer->mesh == outlined ? outlined->outline : full->coarser)
          << "the spring's empty stand-in casts nothing";
    }
    EXPECT_FALSE(shadow.casters.coarseStaticBatches.empty());
    EXPECT_TRUE(shadow.casters.staticBatches.empty());
  }
}

// A moving thing whose mesh has a middle level is drawn whole within the close-up
// distance (6 m for a 60-degree view, further for a narrower one), at its middle level from
// there to the quality level's detail distance (8 m at 0, 14 m at 2, 32 m at 5) and
// with its coarser one beyond; one without a middle level goes from whole to coarser at the
// detail distance as before. Shadows and map cameras take the coarser one.
TEST(DrawList, ThreeLevelMeshesTakeTheirMiddleOneBetweenACloseLookAndTheDetailDistance) {
  auto three = std::make_shared<Mesh>(*UnitBox());
  three->middle = std::make_shared<Mesh>(*UnitBox());
  three->coarser = std::make_shared<Mesh>(*UnitBox());
  auto two = std::make_shared<Mesh>(*UnitBox());
  two->coarser = std::make_shared<Mesh>(*UnitBox());
  // W whole, M middle, F far, at quality 0, 2 and 5: the three-level mesh from the
  // 60-degree camera and from the 30-degree one, the two-level mesh from the 60-degree one.
  struct Case {
    int distance;
    const char *three, *narrow, *two;
  } cases[] = {
      {3, "WWW", "WWW", "WWW"},  {7, "MMM", "WWW", "WWW"},  {10, "FMM", "WWW", "FWW"},
      {20, "FFM", "FMM", "FFW"}, {40, "FFF", "FFM", "FFF"}, {80, "FFF", "FFF", "FFF"},
  };
  EngineFixture f;
  f.Start([&](Scene& s) {
    AddCamera(s).farClip = 300;
    auto& narrow = s.CreateObject("Narrow").AddComponent<Camera>();
    narrow.farClip = 300;
    narrow.fieldOfView = 30;
    narrow.depth = 1;
    AddMapAndSun(s, 2);
    for (const Case& c : cases) {
      const float z = static_cast<float>(c.distance);
      AddBox(s, "three " + std::to_string(c.distance), {-0.4f, 0, z}).mesh = three;
      AddBox(s, "two " + std::to_string(c.distance), {0.4f, 0, z}).mesh = two;
    }
  });
  const int levels[3] = {0, 2, 5};
  for (int k = 0; k < 3; ++k) {
    f.engine.renderSettings().qualityLevel = levels[k];
    f.Frames(1);
    const DrawList& list = f.engine.drawList();
    ASSERT_EQ(list.cameras.size(), 3u);
    auto level = [&](const VisibleSet& set, const std::string& name) {
      const MeshRenderer& r = *f.Object(name).GetComponent<MeshRenderer>();
      const Mesh* m = DrawnMesh(list, set, r);
      return m == r.mesh.get() ? 'W' : m && m == r.mesh->middle.get() ? 'M' : m == r.mesh->coarser.get() ? 'F' : '?';
    };
    for (const Case& c : cases) {
      const std::string at = std::to_string(c.distance);
      SCOPED_TRACE(at + " m at quality " + std::to_string(levels[k]));
      EXPECT_EQ(level(list.cameras[0].visible, "three " + at), c.three[k]);
      EXPECT_EQ(level(list.cameras[1].visible, "three " + at), c.narrow[k]) << "the narrow view";
      EXPECT_EQ(level(list.cameras[0].visible, "two " + at), c.two[k]);
      EXPECT_EQ(level(list.cameras[2].visible, "three " + at), 'F') << "the map";
    }
    for (const DrawItem& item : list.cameras[0].groundShadows.items)
      EXPECT_EQ(item.mesh, item.renderer->mesh->coarser) << item.renderer->gameObject().name() << "'s shadow";
    if (levels[k] == 5) {
      EXPECT_FALSE(list.cameras[0].groundShadows.items.empty());
    }
  }
}

TEST(DrawList, StaticBatchesAreMadeOnceAndRemadeWhenSomethingStaticChanges) {
  EngineFixture f;
  f.Start([](Scene& s) {
    AddCamera(s);
    auto stone = Paint(Color::Rgb(0x999999)), brick = Paint(Color::Rgb(0xaa4422));
    for (int i = 0; i < 30; ++i) {
      auto& r = AddBox(s, "Wall" + std::to_string(i), {static_cast<float>(i % 10) * 2, 0, 10}, true);
      r.SetSharedMaterial(i < 20 ? stone : brick);
    }
    AddBox(s, "FarWall", {0, 0, 10 + 3 * StaticBatches::kCellSize}, true);
    AddBox(s, "Truck", {0, 0, 10});
  });
  f.Frames(1);
  const StaticBatches& statics = *f.engine.drawList().statics;
  // Colours go with each instance, so both paints share the near cell's batch.
  ASSERT_EQ(statics.batches().size(), 2u);
  EXPECT_EQ(statics.instances().size(), 31u);
  EXPECT_EQ(f.engine.drawList().cameras[0].visible.staticBatches.size(), 1u) << "the far cell is past 100 m";
  const uint64_t built = statics.version();

  struct Step {
    const char* name;
    std::function<void()> act;
    bool rebuilds;
  };
  const Step steps[] = {
      {"a frame", [] {}, false},
      {"a moving object moves", [&] { f.Object("Truck").SetLocalPosition({1, 0, 10}); }, false},
      {"a static object moves", [&] { f.Object("Wall0").SetLocalPosition({0, 0, 40}); }, true},
      {"a static object is destroyed", [&] { f.scene().Destroy(f.Object("Wall1")); }, true},
      {"a static object is made", [&] { AddBox(f.scene(), "Kerb", {0, 0, 5}, true); }, true},
      {"a static object's paint changes",
       [&] { f.Object("Wall2").GetComponent<MeshRenderer>()->material().color = Color::Rgb(0x00ff00); }, true},
      {"an object becomes static", [&] { f.Object("Truck").SetStatic(true); }, true},
  };
  uint64_t version = built;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    f.Frames(1);
    f.engine.drawList();  // headless, the list is worked out when asked for
    EXPECT_EQ(statics.version() != version, step.rebuilds);
    version = statics.version();
  }
  EXPECT_EQ(statics.instances().size(), 32u);
  const auto& renderers = statics.renderers();
  auto wall0 = std::find(renderers.begin(), renderers.end(), f.Object("Wall0").GetComponent<MeshRenderer>());
  ASSERT_NE(wall0, renderers.end());
  EXPECT_FLOAT_EQ(statics.instances()[wall0 - renderers.begin()].model.m[14], 40.0f) << "where it was moved to";
  bool green = false;
  for (const StaticInstance& i : statics.instances()) green = green || (i.color == Color::Rgb(0x00ff00));
  EXPECT_TRUE(green);
}

}  // namespace
}  // namespace engine
