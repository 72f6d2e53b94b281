// The roster's cars where the city's road ends, as the player meets it: every car rides up
// the pavement kerb at walking pace and at speed, and glances off a building front met at
// a slant. A truck driven into a pavement tree (the trunk stands 1.6 m in from the kerb)
// keeps pulling in first with the engine labouring, not hunting gears with the drive
// cut and the revs at idle, and backs away from it when the player reverses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engine/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene.h"
#include "game/save/save_keys.h"
#include "kits/vehicle/car_controller.h"
#include "kits/vehicle/vehicle_scene_manager.h"
#include "scenes/city/city_layout.h"
#include "scenes/city/placement.h"
#include "scenes/content/vehicle_roster.h"
#include "scenes/scene_catalog.h"
#include "scenes/scene_names.h"

namespace {

using engine::Vec3;
namespace city = scenes::city;

constexpr float kDegrees = 57.29578f;

class CityKerb : public ::testing::Test {
 protected:
  CityKerb() : engine(std::make_unique<engine::HeadlessPlatform>(), nullptr, 5) { scenes::RegisterAll(engine.scenes()); }
  vehicle::CarController& Open(int selected) {
    engine.prefs().SetInt(game::keys::kSelectedCar, selected);
    engine.prefs().SetString(game::keys::kMode, game::keys::kModeCity);
    engine.scenes().LoadNow(scenes::kCityLevel);
    Frames(60);
    car = vehicle::VehicleSceneManager::Instance(*engine.scene()).activePlayerVehicle();
    body = car->gameObject().GetComponent<engine::Rigidbody>();
    return *car;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
  }
  void Key(const char* key, bool down) { engine.input().SetKey(key, down); }
  // Puts the car at `at` heading `yaw` degrees (0 north, 90 east), lets it settle and
  // sets it going at `kmh`.
  void Launch(Vec3 at, float yaw, float kmh) {
    body->Teleport(at + Vec3{0, 0.05f, 0}, engine::Quat::Euler({0, yaw, 0}));
    Frames(30);
    body->SetVelocity(car->gameObject().forward() * (kmh / 3.6f));
    Frames(1);
  }
  // How many wheels stand on the pavement, a kerb's height above the road.
  int WheelsUp() const {
    int up = 0;
    for (const vehicle::CarWheel& w : car->wheels) {
      engine::WheelHit hit;
      if (w.collider->GetGroundHit(hit) && hit.point.y > city::kKerbHeight * 0.7f) ++up;
    }
    return up;
  }
  float Heading() const { return std::atan2(car->gameObject().forward().x, car->gameObject().forward().z) * kDegrees; }

  engine::Engine engine;
  vehicle::CarController* car = nullptr;
  engine::Rigidbody* body = nullptr;
};

// The park's block (no buildings on it) is a pavement slab; its west kerb runs along the
// avenue's east side, x = 7.
constexpr float kParkKerbX = city::kRoadWidth / 2;
constexpr float kParkKerbZ = 40;
// A building front facing the avenue 5 m in from its kerb, from z = -53 to -27, with a
// pavement tree at z = -48.
constexpr float kFrontX = 12;

TEST(CityKerbPlaces, TheTestsDriveWhereNothingStandsInTheWay) {
  // Nothing stands on the park's pavement near where the cars cross its kerb, and the
  // building front the cars meet is where the tests take it to be.
  bool front = false;
  for (const city::Placement& p : city::CityPlacements()) {
    const bool prop = p.what == city::What::Tree || p.what == city::What::StreetLight ||
                      p.what == city::What::Bench || p.what == city::What::ParkedCar;
    if (prop && p.where.x > kParkKerbX - 4 && p.where.x < kParkKerbX + 9) {
      EXPECT_GT(std::fabs(p.where.z - kParkKerbZ), 7.5f) << "a prop at " << p.where.x << " " << p.where.z;
    }
    if (p.what == city::What::Building && std::fabs(p.where.x - p.size.x / 2 - kFrontX) < 0.01f &&
        std::fabs(p.where.z + 40) < 0.01f && p.size.z >= 26)
      front = true;
  }
  EXPECT_TRUE(front);
}

TEST_F(CityKerb, EveryRosterCarRidesUpThePavementKerbAtWalkingPaceAndAtSpeed) {
  struct Approach {
    float yaw;  // heading: 90 straight at the kerb, less aslant
    float kmh;
    bool walk;  // held at walking pace with the pedal, else full throttle
  } approaches[] = {{90, 5, true}, {45, 5, true}, {25, 5, true}, {90, 40, false}, {45, 40, false}, {20, 60, false}};
  const int roster = static_cast<int>(content::VehicleRoster().size());
  for (int i = 0; i < roster; ++i) {
    Open(i);
    for (const Approach& a : approaches) {
      SCOPED_TRACE(testing::Message() << "car " << i << " (" << car->handling.name << ") heading " << a.yaw << " at "
                                      << a.kmh << " km/h");
      const Vec3 dir{std::sin(a.yaw / kDegrees), 0, std::cos(a.yaw / kDegrees)};
      const Vec3 kerb{kParkKerbX, 0, kParkKerbZ - 3 * dir.z};
      Launch(kerb - dir * (a.walk ? 4.0f : 8.0f), a.yaw, a.kmh);
      Key("up", true);
      float standing = 0, longest = 0, seconds = 0;
      while (WheelsUp() < static_cast<int>(car->wheels.size()) && seconds < 8) {
        Frames(1);
        seconds += 1.0f / 60;
        if (a.walk) Key("up", car->speed() < 5);
        standing = car->speed() < 1 ? standing + 1.0f / 60 : 0;
        longest = std::max(longest, standing);
      }
      Key("up", false);
      EXPECT_EQ(WheelsUp(), static_cast<int>(car->wheels.size())) << "every wheel up on the pavement";
      EXPECT_LT(seconds, a.walk ? 7.0f : 1.5f);
      EXPECT_LT(longest, 0.5f) << "never held at the kerb";
      EXPECT_GT(car->gameObject().up().y, 0.95f);
    }
  }
}

TEST_F(CityKerb, EveryRosterCarGlancesOffABuildingFrontMetAtASlant) {
  const int roster = static_cast<int>(content::VehicleRoster().size());
  for (int i = 0; i < roster; ++i) {
    Open(i);
    for (float yaw : {10.0f, 20.0f, 30.0f}) {
      SCOPED_TRACE(testing::Message() << "car " << i << " (" << car->handling.name << ") at " << yaw << " degrees");
      // On the pavement, past a tree, 40 km/h at the front with the pedal down.
      const float z0 = -43.5f;
      Launch({kFrontX - 1.7f, city::kKerbHeight + 0.1f, z0}, yaw, 40);
      Key("up", true);
      for (int f = 0; f < 60; ++f) {
        Frames(1);
      }
      Key("up", false);
      const Vec3 p = car->gameObject().position();
      std::printf("car %2d %-10s %2.0f deg: z %+.1f m, %.1f km/h, heading %.1f\n", i, car->handling.name.c_str(), yaw, p.z - z0, car->speed(), Heading());
      EXPECT_LT(p.x, kFrontX) << "the front held it";
      EXPECT_GT(p.z, z0 + 5) << "it went on along the front";
      EXPECT_GT(car->speed(), 15) << "and kept going";
      EXPECT_LT(std::fabs(Heading()), yaw * 0.5f) << "turned along the front";
      EXPECT_GT(car->gameObject().up().y, 0.95f);
    }
  }
}

// The play test that found the car "stuck on the kerb": the Atlas Hauler from the city
// spawn, full throttle and right lock for 3 s, then straight on. It rides up the
// pavement kerb and meets a tree trunk (8.6, -192) behind its cab in the chase view.
TEST_F(CityKerb, ATruckDrivenIntoAPavementTreeKeepsPullingAndBacksAway) {
  Open(1);
  ASSERT_EQ(car->handling.name, "Truck");
  Key("up", true);
  Key("right", true);
  Frames(3 * 60);
  Key("right", false);
  Frames(60);
  const Vec3 at = car->gameObject().position();
  EXPECT_GT(at.x, kParkKerbX) << "up on the pavement";
  EXPECT_LT(car->speed(), 1) << "held by the tree";
  // Pedal down against the trunk for two seconds: in first the whole time, the engine
  // labouring well above its idle.
  const int gear = car->currentGear();
  float revs = 0, lowest = 1e9f;
  int changes = 0;
  for (int frame = 0; frame < 2 * 60; ++frame) {
    Frames(1);
    changes += car->currentGear() != gear;
    revs += car->engineRPM() / (2 * 60);
    lowest = std::min(lowest, car->engineRPM());
  }
  std::printf("against the tree: gear %d, %d frames in another gear, mean %.0f rpm, lowest %.0f rpm (idle %.0f)\n", gear,
              changes, revs, lowest, car->handling.minEngineRPM);
  EXPECT_EQ(gear, 1);
  EXPECT_EQ(changes, 0) << "no gear hunting while it stands";
  EXPECT_GT(revs, car->handling.minEngineRPM * 2);
  EXPECT_GT(lowest, car->handling.minEngineRPM * 1.5f);
  // The player backs away and drives on round the tree.
  Key("up", false);
  Key("down", true);
  Frames(3 * 60);
  Key("down", false);
  EXPECT_TRUE(car->reversing());
  EXPECT_GT((car->gameObject().position() - at).Length(), 4) << "backed away";
  Key("up", true);
  Key("left", true);
  Frames(3 * 60);
  Key("left", false);
  Frames(2 * 60);
  Key("up", false);
  EXPECT_GT(car->gameObject().position().z, at.z + 12) << "and on up the avenue";
  EXPECT_GT(car->speed(), 20);
}

}  // namespace
