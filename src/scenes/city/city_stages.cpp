#include "scenes/city/city_stages.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/require.h"
#include "kits/ai/path_node.h"
#include "scenes/city/builders.h"
#include "scenes/city/city_atlas.h"
#include "scenes/city/city_layout.h"
#include "scenes/city/city_plan.h"
#include "scenes/city/sky.h"
#include "scenes/city/traffic_roads.h"

namespace scenes {

using engine::Vec3;
using namespace city;

namespace {

engine::GameObject& MeshObject(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                               std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material) {
  auto& object = scene.CreateObject(name, parent);
  object.SetStatic(true);  // drawn from batches made once
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.mesh = std::move(mesh);
  renderer.SetSharedMaterial(std::move(material));
  return object;
}

// The grass round the grid, leaving a hole where the streets and blocks lie.
std::shared_ptr<engine::Mesh> CountryMesh() {
  Scenery s;
  constexpr float kOuter = 1500, kInner = kHalfExtent + kRoadWidth / 2, kY = -0.04f;
  s.Ground(-kOuter, kInner, kOuter, kOuter, kY, Paint::Grass);
  s.Ground(-kOuter, -kOuter, kOuter, -kInner, kY, Paint::Grass);
  s.Ground(-kOuter, -kInner, -kInner, kInner, kY, Paint::Grass);
  s.Ground(kInner, -kInner, kOuter, kInner, kY, Paint::Grass);
  // The concrete barrier round the world.
  constexpr float kThick = 0.6f, kLong = 2 * kWorldEdge + kThick;
  for (float side : {-1.0f, 1.0f}) {
    s.Box({side * kWorldEdge, kBarrierHeight / 2, 0}, {kThick, kBarrierHeight, kLong}, Paint::Concrete);
    s.Box({0, kBarrierHeight / 2, side * kWorldEdge}, {kLong, kBarrierHeight, kThick}, Paint::Concrete);
  }
  return s.Build("Country");
}

engine::StageEnd BuildNamedPlace(engine::Scene& scene, const Placement& p, const CityPlan& plan) {
  engine::GameObject* parent = nullptr;
  if (!p.parent.empty()) {
    auto found = engine::Require(scene, p.parent);
    if (!found) return found.failure();
    parent = *found;
  }
  engine::GameObject* object;
  if (p.what == What::Ramp) {
    Scenery ramp, solid;
    AddRamp(ramp, p);
    AddSolids(solid, p);
    object = &MeshObject(scene, p.name, parent, ramp.Build(p.name), plan.atlas);
    object->AddComponent<engine::MeshCollider>().mesh = solid.Build(p.name + "Solid");
  } else {
    object = &scene.CreateObject(p.name, parent);
  }
  object->SetLocalPosition(p.where);
  object->SetLocalEulerAngles({p.pitch, p.yaw, 0});
  if (!p.tag.empty()) object->SetTag(p.tag);
  if (!p.active) object->SetActive(false);
  return std::nullopt;
}

}  // namespace

engine::Made<CityPlan> BuildCityFoundations(engine::Scene& scene, std::span<const CompanyYard> companies) {
  auto& city = scene.CreateObject("City");
  CityPlan plan;
  plan.root = &city;
  plan.placements = CityPlacements(companies);
  plan.atlas = std::make_shared<engine::Material>();
  plan.atlas->name = "City";
  plan.atlas->mainTexture = CityAtlas(scene.engine());

  auto& sun = scene.CreateObject("Sun", &city);
  sun.SetLocalEulerAngles({48, -38, 0});
  const engine::Vec3 towardsSun = sun.forward() * -1.0f;
  auto& light = sun.AddComponent<engine::Light>();
  light.intensity = 1.1f;
  light.environment = CityEnvironment(towardsSun);
  MeshObject(scene, "Sky", &city, SkyMesh(), SkyMaterial(towardsSun));
  // The grass round the grid is seen; the flat floor under the whole map is driven on.
  auto& ground = MeshObject(scene, "Ground", &city, CountryMesh(), plan.atlas);
  auto& floor = ground.AddComponent<engine::BoxCollider>();
  floor.size = {3000, 1, 3000};
  floor.center = {0, -0.5f, 0};
  // The barrier stops a car as a wall would (its inner face where the concrete's is): taller and thicker than it looks, so that
  // nothing at speed or off a jump passes over or through it.
  for (int i = 0; i < 4; ++i) {
    const float side = i % 2 ? 1.0f : -1.0f;
    const bool alongZ = i < 2;
    auto& wall = scene.CreateObject(std::string("WorldEdge") + "WESN"[i], &city);
    wall.SetStatic(true);
    auto& box = wall.AddComponent<engine::BoxCollider>();
    constexpr float kThick = 0.6f, kWallThick = 8, kWallHeight = 6, kWallLong = 2 * kWorldEdge + 2 * kWallThick;
    box.size = alongZ ? Vec3{kWallThick, kWallHeight, kWallLong} : Vec3{kWallLong, kWallHeight, kWallThick};
    box.center = alongZ ? Vec3{side * (kWorldEdge - kThick / 2 + kWallThick / 2), kWallHeight / 2, 0}
                        : Vec3{0, kWallHeight / 2, side * (kWorldEdge - kThick / 2 + kWallThick / 2)};
  }
  return plan;
}

engine::StageEnd BuildCityArea(engine::Scene& scene, const CityPlan& plan, int area) {
  // The area's scenery in pieces of a block and the streets along it, so that the view
  // leaves out the pieces it does not see and draws the near ones first. In each piece
  // the buildings come first and the ground after them, so the ground they hide is not
  // shaded; the places come last, since paint on a lot must follow the lot (far off, the
  // depth test cannot tell them apart).
  auto cell = [](float v) { return static_cast<int>(std::floor((v + kHalfExtent) / kPitch)); };
  auto rank = [](What what) {
    switch (what) {
      case What::Building: return 0;
      case What::Street: case What::Junction: case What::Block: case What::Park: case What::Landing: return 2;
      case What::Yard: case What::FuelStation: case What::DriftLot: return 3;
      default: return 1;
    }
  };
  std::map<std::pair<int, int>, std::vector<const Placement*>> pieces;
  Scenery solids;
  for (const Placement& p : plan.placements) {
    if (p.area != area || p.what == What::Ramp) continue;  // the ramp is an object of its own
    pieces[{cell(p.where.z), cell(p.where.x)}].push_back(&p);
    solids.SetFrame(p.where, p.yaw);
    AddSolids(solids, p);
  }
  const std::string name = "Area" + std::to_string(area);
  auto& object = scene.CreateObject(name, &*plan.root);
  object.SetStatic(true);
  int piece = 0;
  for (auto& [where, members] : pieces) {
    std::stable_sort(members.begin(), members.end(),
                     [&](const Placement* a, const Placement* b) { return rank(a->what) < rank(b->what); });
    Scenery scenery;
    for (const Placement* p : members) {
      scenery.SetFrame(p->where, p->yaw);
      AddScenery(scenery, *p);
    }
    if (scenery.empty()) continue;
    const std::string pieceName = name + "Piece" + std::to_string(piece++);
    MeshObject(scene, pieceName, &object, scenery.BuildWithPlain("City" + pieceName), plan.atlas);
  }
  if (!solids.empty()) object.AddComponent<engine::MeshCollider>().mesh = solids.Build("City" + name + "Solids");
  for (const Placement& p : plan.placements)
    if (p.area == area && !p.name.empty())
      if (auto failed = BuildNamedPlace(scene, p, plan)) return failed;
  return std::nullopt;
}

engine::Made<CityPlaces> FindCityPlaces(engine::Scene& scene, const CityPlan& plan,
                                        std::span<const CompanyYard> companies) {
  CityPlaces places;
  places.atlas = plan.atlas;
  const std::pair<std::string, engine::Ref<engine::GameObject>*> named[] = {
      {"Traffics", &places.traffics},         {"Traffics/Road1", &places.road1},
      {"Traffics/Road2", &places.road2},      {"InCitySpawn", &places.citySpawn},
      {"InDriftSpawn", &places.driftSpawn},   {"InErtefaSpawn", &places.rampSpawn},
      {"KhakiRamp", &places.ramp},            {"DriftLot", &places.driftLot},
      {"FuelStation1", &places.stations[0]},  {"FuelStation2", &places.stations[1]},
  };
  for (const auto& [path, link] : named) {
    auto found = engine::Require(scene, path);
    if (!found) return found.failure();
    *link = *found;
  }
  for (const CompanyYard& company : companies) {
    auto lot = engine::Require(scene, company.company.placeName);
    if (!lot) return lot.failure();
    places.yards.push_back({company, *lot});
  }
  return places;
}

void BuildTrafficRoads(engine::Scene& scene, const CityPlaces& places) {
  for (int road : {1, 2}) {
    const std::vector<RoadNode> data = TrafficRoad(road);
    engine::GameObject* group = &*(road == 1 ? places.road1 : places.road2);
    std::vector<ai::PathNode*> nodes;
    for (std::size_t i = 0; i < data.size(); ++i) {
      auto& object = scene.CreateObject("Node" + std::to_string(i), group);
      object.SetLocalPosition(data[i].position);
      // Each node faces the way its lane runs: towards the next node.
      const Vec3 ahead = data[(i + 1) % data.size()].position - data[i].position;
      object.SetLocalEulerAngles({0, std::atan2(ahead.x, ahead.z) * 57.29578f, 0});
      auto& node = object.AddComponent<ai::PathNode>();
      node.nodeSetting.brake = data[i].braking;
      nodes.push_back(&node);
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      nodes[i]->nextNode = nodes[(i + 1) % nodes.size()];
      nodes[i]->previousNode = nodes[(i + nodes.size() - 1) % nodes.size()];
    }
  }
}

engine::Handoff<CityPlaces> AddCityStages(engine::SceneRecipe& recipe, const CompanyTable& companies) {
  // The atlas is painted on the first load (later ones find it made); the level paints
  // its first half in a stage before, so that no frame paints all of it.
  recipe.AddStage([](engine::Scene& scene) { CityAtlas(scene.engine()); });
  auto plan = recipe.Add([companies](engine::Scene& scene) { return BuildCityFoundations(scene, companies); });
  for (int area = 0; area < kAreas; ++area)
    recipe.AddStage([plan, area](engine::Scene& scene) { return BuildCityArea(scene, *plan, area); });
  return recipe.Add([plan, companies](engine::Scene& scene) -> engine::Made<CityPlaces> {
    auto places = FindCityPlaces(scene, *plan, companies);
    if (places) BuildTrafficRoads(scene, *places);
    return places;
  });
}

}  // namespace scenes
