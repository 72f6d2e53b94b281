// Driving in the city as the player gets it: the selected car starts at the city spawn
// and drives up the avenue with the keys, the camera switches through its six modes, the
// dashboard follows, and the traffic keeps going round its roads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"
#include "engine/ui/text.h"
#include "game/save/save_keys.h"
#include "game/level/ai_vehicle.h"
#include "game/level/inter_car.h"
#include "game/level/out_car.h"
#include "kits/ai/path_node.h"
#include "kits/vehicle/car_controller.h"
#include "kits/vehicle/drive_camera.h"
#include "kits/vehicle/vehicle_scene_manager.h"
#include "scenes/city/city_layout.h"
#include "scenes/scene_catalog.h"
#include "scenes/scene_names.h"

namespace {

class CityDrive : public ::testing::Test {
 protected:
  CityDrive() : engine(std::make_unique<engine::HeadlessPlatform>(), nullptr, 5) {
    scenes::RegisterAll(engine.scenes());
  }
  void Open() {
    engine.prefs().SetString(game::keys::kMode, game::keys::kModeCity);  // free drive, as the start page stores it
    engine.prefs().SetInt(game::keys::kTraffic, 4);                       // traffic on both roads
    engine.scenes().LoadNow(scenes::kCityLevel);
    Seconds(1.5);  // the cars settle on their springs
    ASSERT_EQ(engine.scene()->name(), scenes::kCityLevel);
    car = vehicle::VehicleSceneManager::Instance(*engine.scene()).activePlayerVehicle();
    ASSERT_NE(car, nullptr);
    camera = engine.scene()->Find("LevelCamera")->GetComponent<vehicle::DriveCamera>();
    ASSERT_NE(camera, nullptr);
  }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) engine.Frame(1.0 / 60);
  }
  void Key(const char* key, bool down) { engine.input().SetKey(key, down); }
  float Yaw() const {
    engine::Vec3 f = car->gameObject().forward();
    return std::atan2(f.x, f.z) * 57.29578f;
  }

  engine::Engine engine;
  vehicle::CarController* car = nullptr;
  vehicle::DriveCamera* camera = nullptr;
};

TEST_F(CityDrive, TheSelectedCarDrivesTurnsBrakesAndStopsWithTheKeys) {
  struct Case {
    int selected;
    const char* handling;
  } cases[] = {{0, "Sports"}, {2, "Truck"}, {-3, "Sports"}, {99, "Sports"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected);
    engine.prefs().SetInt(game::keys::kSelectedCar, c.selected);
    Open();
    EXPECT_EQ(car->handling.name, c.handling);
    EXPECT_EQ(car->gameObject().tag(), "_PLAYER");
    EXPECT_LT(car->speed(), 1);
    const engine::Vec3 start = car->gameObject().position();
    const engine::Vec3 spawn = engine.scene()->Find("InCitySpawn")->position();
    EXPECT_LT(std::hypot(start.x - spawn.x, start.z - spawn.z), 0.5f) << "at the city spawn";

    Key("up", true);
    Seconds(4);
    EXPECT_GT(car->speed(), 25);
    EXPECT_GT(car->gameObject().position().z, start.z + 15) << "north up the avenue";
    EXPECT_LT(std::fabs(car->gameObject().position().x - start.x), 3) << "in its lane";
    const float yaw = Yaw();
    Key("right", true);
    Seconds(0.8);
    Key("right", false);
    EXPECT_GT(Yaw() - yaw, 5) << "turned right";
    Key("up", false);
    Key("down", true);
    double braking = 0;
    while (car->speed() > 1 && braking < 8) {
      Seconds(0.1);
      braking += 0.1;
    }
    EXPECT_LT(braking, 5) << "braked to a stop";
    Key("down", false);
    Seconds(2);
    EXPECT_LT(car->speed(), 0.5f) << "and stays";
    EXPECT_EQ(engine.scene()->Find("SpeedText")->GetComponent<engine::Text>()->text, "0");
  }
}

TEST_F(CityDrive, CKeyCyclesSixCameraModesAndFirstPersonIsInTheCar) {
  Open();
  for (int i = 0; i < vehicle::kCameraModeCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(static_cast<int>(camera->mode), i);
    Seconds(0.2);
    engine.drawList();  // bodies are shown or hidden for the picture
    const bool firstPerson = camera->mode == vehicle::CameraMode::FirstPerson;
    EXPECT_EQ(engine.prefs().GetInt(game::keys::kInCarView), firstPerson ? 1 : 0);
    const float fromCar = (camera->gameObject().position() - car->gameObject().position()).Length();
    if (firstPerson) {
      EXPECT_LT(fromCar, 2.5f) << "at the driver's eyes";
    }
    // In the cabin every outside piece hides and every cabin piece shows; elsewhere the
    // other way round.
    const auto outside = engine.scene()->FindComponents<game::OutCar>();
    const auto cabin = engine.scene()->FindComponents<game::InterCar>();
    ASSERT_GT(outside.size(), 3u);
    ASSERT_FALSE(cabin.empty());
    for (const game::OutCar* piece : outside)
      EXPECT_EQ(piece->gameObject().GetComponent<engine::MeshRenderer>()->enabled, !firstPerson)
          << piece->gameObject().name();
    for (const game::InterCar* piece : cabin)
      EXPECT_EQ(piece->gameObject().GetComponent<engine::MeshRenderer>()->enabled, firstPerson)
          << piece->gameObject().name();
    if (camera->mode == vehicle::CameraMode::ThirdPerson) {
      EXPECT_NEAR(fromCar, std::hypot(9.52f, 2.6f), 1.0f);
    }
    if (camera->mode == vehicle::CameraMode::Top) {
      EXPECT_GT(camera->gameObject().position().y, 20);
    }
    Key("c", true);
    engine.Frame(1.0 / 60);
    Key("c", false);
  }
  EXPECT_EQ(camera->mode, vehicle::CameraMode::ThirdPerson) << "round again";
}

// Each traffic car drives on round its road for a minute: it keeps reaching the nodes of
// its chain, none so far apart that reaching one leaves the next out of reach (that would
// put the car back at once, over and over).
TEST_F(CityDrive, TrafficFollowsItsRoadsForAMinute) {
  Open();
  std::vector<game::AIVehicle*> drivers = engine.scene()->FindComponents<game::AIVehicle>();
  ASSERT_EQ(drivers.size(), 4u) << "two cars on each road";
  Seconds(game::kAIStartDelay);
  std::vector<const ai::PathNode*> heading(drivers.size());
  std::vector<int> reached(drivers.size(), 0), reachedLastQuarter(drivers.size(), 0);
  for (int step = 0; step < 60 * 4; ++step) {
    Seconds(0.25);
    for (std::size_t i = 0; i < drivers.size(); ++i) {
      const ai::PathNode* next = drivers[i]->nextNode.get();
      ASSERT_NE(next, nullptr);
      if (heading[i] && heading[i] != next) {
        ++reached[i];
        if (step >= 45 * 4) ++reachedLastQuarter[i];
      }
      heading[i] = next;
    }
  }
  for (std::size_t i = 0; i < drivers.size(); ++i) {
    EXPECT_GT(reached[i], 8) << "car " << i << " kept going round";
    // A car that ran wide at a corner and stuck against a kerb or a wall stops reaching
    // nodes long before the minute is out.
    EXPECT_GT(reachedLastQuarter[i], 4) << "car " << i << " was still going in the last quarter of the minute";
    EXPECT_LT(drivers[i]->recoveries(), reached[i] / 4) << "car " << i << " was seldom put back";
  }
}

// A traffic car pushed well off its road (as a crash might) is put back at once on its
// recovery node: at rest, a metre above the node, facing the node's way; then it drives on.
TEST_F(CityDrive, ATrafficCarPushedOffItsRoadIsPutBackOnItsRecoveryNode) {
  Open();
  std::vector<game::AIVehicle*> drivers = engine.scene()->FindComponents<game::AIVehicle>();
  ASSERT_FALSE(drivers.empty());
  Seconds(game::kAIStartDelay + 3);
  game::AIVehicle& driver = *drivers.front();
  ASSERT_NE(driver.wrongNode.get(), nullptr);
  ASSERT_NE(driver.nextNode.get(), nullptr);
  const engine::GameObject& recovery = driver.wrongNode->gameObject();
  const int before = driver.recoveries();
  engine::GameObject& aiCar = driver.gameObject();
  auto* body = aiCar.GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  // Shoved sideways off the road, far past the straying limit of its next node.
  const engine::Vec3 away = driver.nextNode->gameObject().position() + engine::Vec3{0, 0.5f, 0} +
                            recovery.right() * (6 * driver.nextNodeDistance);
  body->Teleport(away, aiCar.rotation());
  engine.Frame(1.0 / 60);
  EXPECT_EQ(driver.recoveries(), before + 1);
  const engine::Vec3 at = recovery.position() + engine::Vec3{0, 1, 0};
  EXPECT_LT((aiCar.position() - at).Length(), 0.05f);
  EXPECT_GT(engine::Dot(aiCar.forward(), recovery.forward()), 0.999f);
  EXPECT_LT(body->velocity().Length(), 0.5f) << "at rest";
  Seconds(4);
  EXPECT_EQ(driver.recoveries(), before + 1) << "back on its road it drives on";
  EXPECT_GT((aiCar.position() - at).Length(), 3.0f);
}

}  // namespace
