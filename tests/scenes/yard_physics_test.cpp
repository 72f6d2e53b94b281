// The city as the player gets it stands on the physics world: its ground, buildings
// and ramp are solid, so a dropped crate lands and a car on wheel colliders settles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene.h"
#include "game/save/save_keys.h"
#include "scenes/city/city_layout.h"
#include "scenes/city/placement.h"
#include "scenes/scene_catalog.h"
#include "scenes/scene_names.h"

namespace {
using engine::Vec3;

class YardRun {
 public:
  explicit YardRun(const char* mode = game::keys::kModeCity)
      : engine(std::make_unique<engine::HeadlessPlatform>(), nullptr, 3) {
    scenes::RegisterAll(engine.scenes());
    engine.prefs().SetString(game::keys::kMode, mode);
    engine.scenes().LoadNow(scenes::kCityLevel);
    engine.Frame(1.0 / 60);
  }
  engine::Scene& scene() { return *engine.scene(); }
  void Seconds(double s) {
    for (int i = 0; i < s * 60; ++i) engine.Frame(1.0 / 60);
  }
  engine::Engine engine;
};

struct YardRay {
  const char* name;
  Vec3 origin, dir;
  const char* hits;
  float distance;
};

TEST(YardPhysics, TheGroundBuildingsAndRampAreSolid) {
  YardRun run(game::keys::kModeRamp);  // the ramp is set out for the ramp jump
  ASSERT_EQ(run.scene().name(), scenes::kCityLevel);
  // The first building of the plan, hit from above on its flat roof.
  scenes::city::Placement building;
  for (const auto& p : scenes::city::CityPlacements())
    if (p.what == scenes::city::What::Building) {
      building = p;
      break;
    }
  const std::string area = "Area" + std::to_string(building.area);
  const YardRay rays[] = {
      {"down onto the avenue", {5, 20, -120}, {0, -1, 0}, "Ground", 20},
      {"down onto the ramp's slope", {0, 20, -338}, {0, -1, 0}, "KhakiRamp", 20 - 3.2f / 2},
      {"down onto a roof", building.where + engine::Vec3{0, 100, 0}, {0, -1, 0}, area.c_str(),
       100 - building.size.y},
      {"along the street into a kerb", {5, 0.1f, -120}, {1, 0, 0}, "Area1", 2},
  };
  for (const YardRay& r : rays) {
    SCOPED_TRACE(r.name);
    engine::RaycastHit hit;
    ASSERT_TRUE(run.scene().physics().Raycast(r.origin, r.dir, 100, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), r.hits);
    EXPECT_NEAR(hit.distance, r.distance, 0.01f);
  }
}

// A wheel's ray meets the ground wherever a car can drive: every street and junction of
// the grid out to its far corners, the road to the ramp, and the open country round it
// out to the map's edge.
TEST(YardPhysics, WheelRaysMeetTheGroundEverywhereACarCanGo) {
  YardRun run(game::keys::kModeDrift);  // no traffic standing on the streets
  std::vector<Vec3> points;
  for (float x = -1400; x <= 1400; x += 35)
    for (float z = -1400; z <= 1400; z += 35) {
      const Vec3 p{x, 0, z};
      const bool country = std::fabs(x) > 260 || std::fabs(z) > 260;
      const bool landing = std::fabs(x) < 20 && z < -260 && z > -600;  // the ramp and its mound
      if (scenes::city::OnRoad(p) || (country && !landing)) points.push_back(p);
    }
  const float edge = scenes::city::kHalfExtent + scenes::city::kRoadWidth / 2 - 0.5f;
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f}) points.push_back({sx * edge, 0, sz * edge});  // the grid's far corners
  points.push_back({0, 0, scenes::city::kRampRoadEnd + 1});
  points.push_back({1490, 0, 1490});
  points.push_back({-1490, 0, -1490});
  ASSERT_GT(points.size(), 2000u);
  int misses = 0;
  for (const Vec3& p : points) {
    engine::RaycastHit hit;
    const bool met = run.scene().physics().Raycast(p + Vec3{0, 1.5f, 0}, {0, -1, 0}, 3, hit) &&
                     std::fabs(hit.point.y) < 0.02f;
    if (!met && ++misses <= 5) ADD_FAILURE() << "no ground under " << p.x << ", " << p.z;
  }
  EXPECT_EQ(misses, 0);
}

TEST(YardPhysics, ACrateLandsAndACarSettlesOnTheYard) {
  YardRun run;
  engine::Scene& s = run.scene();
  auto& crate = s.CreateObject("Crate");
  crate.SetPosition({3, 6, 12});
  crate.AddComponent<engine::Rigidbody>().mass = 20;
  crate.AddComponent<engine::BoxCollider>();

  auto& car = s.CreateObject("TestCar");
  car.SetPosition({-3, 1.5f, 12});
  car.AddComponent<engine::Rigidbody>().mass = 1000;
  car.AddComponent<engine::BoxCollider>().size = {1.8f, 0.5f, 4};
  std::vector<engine::WheelCollider*> wheels;
  for (int i = 0; i < 4; ++i) {
    auto& w = s.CreateObject("Wheel" + std::to_string(i), &car);
    w.SetLocalPosition({i % 2 ? 0.8f : -0.8f, -0.25f, i < 2 ? 1.3f : -1.3f});
    wheels.push_back(&w.AddComponent<engine::WheelCollider>());
  }
  run.Seconds(3);
  EXPECT_NEAR(crate.position().y, 0.5f, 0.03f);
  for (auto* w : wheels) {
    EXPECT_TRUE(w->isGrounded());
    EXPECT_GT(w->compression(), 0.2f);
    EXPECT_LT(w->compression(), 0.95f);
  }
  EXPECT_LT(car.GetComponent<engine::Rigidbody>()->speed(), 0.05f);
}

}  // namespace
