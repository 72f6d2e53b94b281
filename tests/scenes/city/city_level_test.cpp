// The real city level, loaded as the game loads it: stage by stage behind the loading
// bar, then with its places, mode objects and traffic groups where later features look
// for them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"
#include "game/save/save_keys.h"
#include "kits/ai/ai_control.h"
#include "kits/ai/path_node.h"
#include "scenes/city/placement.h"
#include "scenes/city/traffic_roads.h"
#include "scenes/city_level_scene.h"
#include "scenes/scene_catalog.h"
#include "scenes/scene_names.h"

namespace {

class CityRun {
 public:
  CityRun() : engine(std::make_unique<engine::HeadlessPlatform>(), nullptr, 3) { scenes::RegisterAll(engine.scenes()); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
  }
  engine::GameObject* Find(const std::string& name) { return engine.scene()->Find(name); }
  engine::Engine engine;
};

TEST(CityLevel, LoadsStageByStageAndTheBarMovesWithEachStage) {
  engine::SceneRecipe recipe;
  scenes::DeclareCityLevel(recipe);
  ASSERT_GE(recipe.stages().size(), static_cast<std::size_t>(scenes::city::kAreas + 2))
      << "the city is built over many frames";

  CityRun run;
  run.engine.scenes().LoadNow(scenes::kSplash);
  run.Frames(1);
  auto load = run.engine.scenes().LoadAsync(scenes::kCityLevel);
  ASSERT_TRUE(load);
  std::vector<float> seen;
  for (int frame = 0; frame < 200 && load->progress() < 0.9f - 1e-5f; ++frame) {  // 0.9 up to rounding
    run.Frames(1);
    seen.push_back(load->progress());
  }
  ASSERT_FALSE(seen.empty());
  EXPECT_NEAR(seen.back(), 0.9f, 1e-5f);
  // One stage a frame (the level's, and those every scene has): every frame moves the
  // bar on by the same step, and no frame built everything.
  const std::size_t stages = seen.size();
  ASSERT_GE(stages, recipe.stages().size());
  for (std::size_t i = 0; i < seen.size(); ++i)
    EXPECT_NEAR(seen[i], 0.9f * static_cast<float>(i + 1) / static_cast<float>(stages), 1e-4f) << "frame " << i;
  EXPECT_EQ(run.engine.scene()->name(), scenes::kSplash) << "held until activation is allowed";
  load->allowSceneActivation = true;
  run.Frames(2);
  EXPECT_EQ(run.engine.scene()->name(), scenes::kCityLevel);
  EXPECT_NE(run.engine.scene()->Find("Torvin"), nullptr);
}

TEST(CityLevel, ThePlacesModeObjectsAndTrafficGroupsAreWhereLaterFeaturesLook) {
  CityRun run;
  run.engine.scenes().LoadNow(scenes::kCityLevel);
  run.Frames(1);
  struct Case {
    const char* path;
    bool root, shown, activeSelf;
    const char* tag;
  } cases[] = {
      {"FuelStation1", true, true, true, "FuelStation"}, {"FuelStation2", true, true, true, "FuelStation"},
      {"DriftLot", true, true, true, ""},                {"KhakiRamp", true, true, true, ""},
      {"InCitySpawn", true, false, false, ""},           {"InDriftSpawn", true, false, false, ""},
      {"InErtefaSpawn", true, false, false, ""},         {"Traffics", true, false, false, ""},
      {"Traffics/Road1", false, false, false, ""},       {"Traffics/Road2", false, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    engine::GameObject* o = run.Find(c.path);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->parent() == nullptr, c.root);
    EXPECT_EQ(o->activeInHierarchy(), c.shown);
    EXPECT_EQ(o->activeSelf(), c.activeSelf);
    EXPECT_EQ(o->tag(), c.tag);
  }
  // The yards are roots named after their companies ("Torvin/SendBar" finds a child later).
  EXPECT_EQ(run.engine.scene()->FindAllWithTag("Yard").size(), scenes::city::kCompanies.size());
  for (const auto& row : scenes::city::kCompanies) {
    const char* company = row.company.placeName;
    engine::GameObject* yard = run.Find(company);
    ASSERT_NE(yard, nullptr) << company;
    EXPECT_EQ(yard->parent(), nullptr) << company;
    EXPECT_TRUE(yard->activeInHierarchy()) << company;
  }
  // The ramp is an object of its own, seen and solid, so the ramp mode can switch it.
  engine::GameObject* ramp = run.Find("KhakiRamp");
  ASSERT_NE(ramp, nullptr);
  EXPECT_NE(ramp->GetComponent<engine::MeshRenderer>(), nullptr);
  EXPECT_NE(ramp->GetComponent<engine::MeshCollider>(), nullptr);
}

// Each traffic road is a closed chain of path nodes along its lane, braking before the
// junctions, with computer-driven cars on it in free drive and none in the other modes (nor
// when no mode was chosen).
TEST(CityLevel, TrafficRoadsAreClosedNodeChainsWithCarsOnThemInFreeDrive) {
  struct Case {
    const char* mode;
    bool traffic;
  } cases[] = {{"InCity", true}, {"", false}, {"InDrift", false}, {"InErtefa", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    CityRun run;
    run.engine.prefs().SetString(game::keys::kMode, c.mode);
    run.engine.prefs().SetInt(game::keys::kTraffic, 4);  // both roads
    run.engine.scenes().LoadNow(scenes::kCityLevel);
    run.Frames(2);
    EXPECT_EQ(run.Find("Traffics")->activeInHierarchy(), c.traffic);
    for (int road : {1, 2}) {
      SCOPED_TRACE(road);
      const auto data = scenes::city::TrafficRoad(road);
      std::vector<ai::PathNode*> nodes;
      run.Find("Traffics/Road" + std::to_string(road))->GetComponentsInChildren(nodes, true);
      ASSERT_EQ(nodes.size(), data.size());
      int braking = 0;
      for (std::size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_EQ(nodes[i]->nextNode.get(), nodes[(i + 1) % nodes.size()]) << i;
        EXPECT_EQ(nodes[i]->previousNode.get(), nodes[(i + nodes.size() - 1) % nodes.size()]) << i;
        EXPECT_EQ(nodes[i]->nodeSetting.brake, data[i].braking) << i;
        const engine::Vec3 at = nodes[i]->gameObject().position(), next = nodes[i]->nextNode->gameObject().position();
        EXPECT_NEAR((at - data[i].position).Length(), 0, 1e-3f) << i;
        EXPECT_GT(engine::Dot(nodes[i]->gameObject().forward(), engine::Normalized(next - at)), 0.999f)
            << "node " << i << " faces the way its lane runs";
        braking += nodes[i]->nodeSetting.brake ? 1 : 0;
      }
      EXPECT_GE(braking, 8) << "a braking node before each junction";
    }
    std::vector<ai::AIControl*> controls;
    run.Find("Traffics")->GetComponentsInChildren(controls, true);
    EXPECT_GE(controls.size(), 2u);
    for (ai::AIControl* control : controls) EXPECT_EQ(control->spawned() != nullptr, c.traffic);
  }
}

// The colours the town's cars are painted in, spawner by spawner.
std::vector<uint32_t> TrafficPaint(CityRun& run) {
  std::vector<ai::AIControl*> controls;
  run.Find("Traffics")->GetComponentsInChildren(controls, true);
  std::vector<uint32_t> colours;
  for (ai::AIControl* control : controls) {
    if (!control->spawned()) continue;
    std::vector<engine::MeshRenderer*> parts;
    control->spawned()->GetComponentsInChildren(parts, true);
    for (engine::MeshRenderer* part : parts)
      if (part->sharedMaterial() && part->sharedMaterial()->name == "Paint") {
        const engine::Color c = part->sharedMaterial()->color;
        colours.push_back(static_cast<uint32_t>(c.r * 255) << 16 | static_cast<uint32_t>(c.g * 255) << 8 |
                          static_cast<uint32_t>(c.b * 255));
        break;
      }
  }
  return colours;
}

TEST(CityLevel, EachVisitPaintsTheTrafficAlike) {
  CityRun run;
  run.engine.prefs().SetString(game::keys::kMode, "InCity");
  run.engine.prefs().SetInt(game::keys::kTraffic, 4);
  run.engine.scenes().LoadNow(scenes::kCityLevel);
  run.Frames(2);
  const std::vector<uint32_t> first = TrafficPaint(run);
  ASSERT_GE(first.size(), 4u);
  EXPECT_NE(first[0], first[1]) << "never twice alike in a row";
  run.engine.scenes().LoadNow(scenes::kCityLevel);
  run.Frames(2);
  EXPECT_EQ(TrafficPaint(run), first) << "the second visit starts from the same colour";
}

// The traffic setting in free drive: both roads start off, "First lane" turns on the
// first alone, "Second lane" the second alone, the last both; no setting, no traffic.
TEST(CityLevel, TheTrafficSettingTurnsOnTheRoadsItsLabelNames) {
  struct Case {
    int traffic;
    bool road1, road2;
  } cases[] = {{0, false, false}, {1, false, false}, {2, true, false}, {3, false, true}, {4, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.traffic);
    CityRun run;
    run.engine.prefs().SetString(game::keys::kMode, game::keys::kModeCity);
    run.engine.prefs().SetInt(game::keys::kTraffic, c.traffic);
    run.engine.scenes().LoadNow(scenes::kCityLevel);
    run.Frames(2);
    EXPECT_EQ(run.Find("Traffics/Road1")->activeInHierarchy(), c.road1);
    EXPECT_EQ(run.Find("Traffics/Road2")->activeInHierarchy(), c.road2);
    std::vector<ai::AIControl*> controls;
    run.Find("Traffics")->GetComponentsInChildren(controls, true);
    int cars = 0;
    for (ai::AIControl* control : controls) cars += control->spawned() != nullptr;
    EXPECT_EQ(cars, 2 * (c.road1 + c.road2)) << "two cars a road";
  }
}

// At the best quality in free drive: the corner map draws the plain city and the cars'
// outlines and casts no shadow; the driving view draws the player's car at its middle level (past
// a close look, short of the far one), its shadow map takes the plain meshes and the
// car's flat shadow lies on the road under it. Nobody sits in the traffic, so its cabins
// are left out.
TEST(CityLevel, TheCornerMapAndTheShadowsDrawThePlainCityAndCars) {
  CityRun run;
  run.engine.renderSettings().qualityLevel = 5;
  run.engine.prefs().SetString(game::keys::kMode, game::keys::kModeCity);
  run.engine.prefs().SetInt(game::keys::kTraffic, 4);  // both roads
  run.engine.scenes().LoadNow(scenes::kCityLevel);
  run.Frames(360);  // the traffic is out
  const engine::DrawList& list = run.engine.drawList();
  const engine::CameraView *driving = nullptr, *map = nullptr;
  for (const engine::CameraView& view : list.cameras) {
    const std::string& name = view.camera->gameObject().name();
    if (name == "LevelCamera") driving = &view;
    if (name == "MinimapCamera") map = &view;
  }
  ASSERT_TRUE(driving && map);
  // Cars drawn from their outlines, the rest from the plain meshes.
  auto plain = [&](const engine::VisibleSet& set, const char* what) {
    SCOPED_TRACE(what);
    int outlines = 0;
    for (const engine::DrawItem& item : set.items) {
      const engine::Mesh& mesh = *item.renderer->mesh;
      if (mesh.outline) ++outlines;
      if (mesh.outline || mesh.coarser) {
        EXPECT_EQ(item.mesh, mesh.outline ? mesh.outline : mesh.coarser) << item.renderer->gameObject().name();
      }
    }
    EXPECT_EQ(outlines > 0, &set == &map->visible) << "cars on the map";
    for (uint32_t index : set.staticBatches)
      EXPECT_EQ(list.statics->batches()[index].mesh->coarser, nullptr) << list.statics->batches()[index].mesh->name;
    EXPECT_FALSE(set.coarseStaticBatches.empty());
  };
  plain(map->visible, "the corner map");
  EXPECT_FALSE(map->shadow.on);
  ASSERT_TRUE(driving->shadow.on);
  plain(driving->shadow.casters, "the shadow map");

  engine::GameObject* player = run.engine.scene()->FindWithTag("_PLAYER");
  ASSERT_NE(player, nullptr);
  const auto* body = player->FindChild("Body")->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(body->mesh->middle, nullptr);
  bool middle = false;
  for (const engine::DrawItem& item : driving->visible.items)
    middle = middle || (item.renderer == body && item.mesh == body->mesh->middle);
  EXPECT_TRUE(middle) << "the player's car just ahead of the eye";
  // It casts its flat shadow onto the road a little below its body, from the outline
  // shapes: the whole car's takes fewer triangles than its plain body alone.
  const engine::DrawItem* shadow = nullptr;
  std::size_t shadowTriangles = 0;
  for (const engine::DrawItem& item : driving->groundShadows.items) {
    if (item.renderer == body) shadow = &item;
    const engine::GameObject* root = &item.renderer->gameObject();
    while (root->parent()) root = root->parent();
    if (root == player) shadowTriangles += item.mesh->triangleCount();
  }
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->mesh, body->mesh->outline);
  EXPECT_LT(shadowTriangles, body->mesh->coarser->triangleCount());
  const engine::MeshBounds& box = body->mesh->bounds();
  const float bodyBottom = body->gameObject().WorldMatrix().TransformPoint(box.center).y - box.extent.y;
  const float shadowY = shadow->model.TransformPoint(box.center).y;
  EXPECT_LT(shadowY, bodyBottom);
  EXPECT_GT(shadowY, bodyBottom - 0.6f);

  std::vector<ai::AIControl*> controls;
  run.Find("Traffics")->GetComponentsInChildren(controls, true);
  int cars = 0;
  for (ai::AIControl* control : controls) {
    if (!control->spawned()) continue;
    ++cars;
    ASSERT_NE(control->spawned()->FindChild("Cabin"), nullptr);
    EXPECT_FALSE(control->spawned()->FindChild("Cabin")->activeSelf());
  }
  EXPECT_GE(cars, 2);
  EXPECT_TRUE(player->FindChild("Cabin")->activeSelf()) << "the first-person view shows it";
}

TEST(CityLevel, TheWholeCityDrawsFromAFewMeshesOnOneMaterial) {
  CityRun run;
  run.engine.scenes().LoadNow(scenes::kCityLevel);
  run.Frames(1);
  std::vector<engine::MeshRenderer*> renderers;
  ASSERT_TRUE(run.Find("City") && run.Find("KhakiRamp"));
  run.Find("City")->GetComponentsInChildren(renderers);
  run.Find("KhakiRamp")->GetComponentsInChildren(renderers);
  std::set<const engine::Material*> materials;
  long triangles = 0;
  for (auto* r : renderers) {
    materials.insert(r->sharedMaterial().get());
    triangles += static_cast<long>(r->mesh->triangleCount());
  }
  EXPECT_LE(renderers.size(), 64u) << "one mesh per block and its streets, the ramp, the ground and the sky";
  EXPECT_EQ(materials.size(), 2u) << "the city's atlas and the sky";
  EXPECT_LT(triangles, 150000);
  // Each piece's plain version, drawn from afar and on the map, is at most half of it.
  long plain = 0, pieces = 0;
  for (auto* r : renderers) {
    if (r->gameObject().name().find("Piece") == std::string::npos) continue;
    ++pieces;
    ASSERT_NE(r->mesh->coarser, nullptr) << r->gameObject().name();
    EXPECT_FALSE(r->mesh->coarser->indices.empty()) << r->gameObject().name();
    plain += static_cast<long>(r->mesh->coarser->triangleCount());
  }
  EXPECT_GE(pieces, 36) << "every block of the grid";
  EXPECT_LT(plain * 2, triangles);
  // Every area is solid where it is seen.
  for (int area = 0; area < scenes::city::kAreas; ++area) {
    engine::GameObject* o = run.Find("City/Area" + std::to_string(area));
    ASSERT_NE(o, nullptr) << area;
    EXPECT_NE(o->GetComponent<engine::MeshCollider>(), nullptr) << area;
  }
}

}  // namespace
