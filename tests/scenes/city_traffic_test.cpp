// Traffic that gives way, in the real city: a traffic car stops behind the player's car
// standing in its lane and never moves it, and drives on once the lane is clear; at a
// junction it waits while another car is in it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene.h"
#include "game/level/ai_vehicle.h"
#include "game/save/save_keys.h"
#include "kits/ai/path_node.h"
#include "kits/vehicle/car_controller.h"
#include "kits/vehicle/vehicle_scene_manager.h"
#include "scenes/scene_catalog.h"
#include "scenes/scene_names.h"

namespace {

class CityTraffic : public ::testing::Test {
 protected:
  CityTraffic() : engine(std::make_unique<engine::HeadlessPlatform>(), nullptr, 5) {
    scenes::RegisterAll(engine.scenes());
  }
  void Open(int selected = 0) {
    engine.prefs().SetInt(game::keys::kSelectedCar, selected);
    engine.prefs().SetString(game::keys::kMode, game::keys::kModeCity);
    engine.prefs().SetInt(game::keys::kTraffic, 2);  // the first road's two cars
    engine.scenes().LoadNow(scenes::kCityLevel);
    Seconds(1);
    car = vehicle::VehicleSceneManager::Instance(*engine.scene()).activePlayerVehicle();
    ASSERT_NE(car, nullptr);
    drivers = engine.scene()->FindComponents<game::AIVehicle>();
    ASSERT_EQ(drivers.size(), 2u);
  }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) engine.Frame(1.0 / 60);
  }
  // The node `ahead` nodes on from the driver's next one.
  static const ai::PathNode& NodeAhead(const game::AIVehicle& driver, int ahead) {
    const ai::PathNode* node = driver.nextNode.get();
    for (int i = 0; i < ahead; ++i) node = node->nextNode.get();
    return *node;
  }
  void Stand(const engine::GameObject& at) {
    car->gameObject().GetComponent<engine::Rigidbody>()->Teleport(at.position() + engine::Vec3{0, 0.2f, 0},
                                                                  at.rotation());
  }

  engine::Engine engine;
  vehicle::CarController* car = nullptr;
  std::vector<game::AIVehicle*> drivers;
};

TEST_F(CityTraffic, ATrafficCarStopsBehindAStandingPlayerNeverMovesItAndGoesOnWhenItClears) {
  for (int selected : {0, 2}) {
    SCOPED_TRACE(selected);
    Open(selected);
    game::AIVehicle& driver = *drivers.front();
    // In the lane a few nodes ahead of the car, on a straight.
    const ai::PathNode* node = &NodeAhead(driver, 5);
    while (node->nodeSetting.brake || node->nextNode->nodeSetting.brake) node = node->nextNode.get();
    Stand(node->gameObject());
    Seconds(1);
    const engine::Vec3 standing = car->gameObject().position();
    bool waited = false;
    for (int i = 0; i < 40 * 4; ++i) {
      Seconds(0.25);
      ASSERT_LT((car->gameObject().position() - standing).Length(), 0.25f) << "moved after " << i / 4.0 << " s";
      waited = waited || driver.waiting();
    }
    EXPECT_TRUE(waited);
    const engine::GameObject& ai = driver.gameObject();
    EXPECT_LT((ai.position() - standing).Length(), 20) << "it queued behind";
    EXPECT_LT(driver.vehicleControl->speed(), 2);
    const engine::Vec3 queued = ai.position();

    // Off the road: the lane is clear and it drives on.
    car->gameObject().GetComponent<engine::Rigidbody>()->Teleport(standing + engine::Vec3{30, 0, 30},
                                                                  car->gameObject().rotation());
    Seconds(6);
    EXPECT_FALSE(driver.waiting());
    EXPECT_GT((ai.position() - queued).Length(), 25);
  }
}

TEST_F(CityTraffic, ATrafficCarWaitsAtAJunctionWhileAnotherCarIsInIt) {
  Open();
  game::AIVehicle& driver = *drivers.front();
  Seconds(game::kAIStartDelay - 1);
  // The first junction ahead of the car: its braking node, and the middle beyond it.
  const ai::PathNode* braking = driver.nextNode.get();
  for (int i = 0; i < 3 || !braking->nodeSetting.brake; ++i) braking = braking->nextNode.get();
  const engine::GameObject& b = braking->gameObject();
  const engine::Vec3 middle = b.position() + b.forward() * driver.junctionAhead;
  // The player's car stands in the junction across the way: out of the traffic car's lane.
  car->gameObject().GetComponent<engine::Rigidbody>()->Teleport(middle + b.right() * -6 + engine::Vec3{0, 0.2f, 0},
                                                                b.rotation() * engine::Quat::Euler({0, 90, 0}));
  bool waited = false;
  for (int i = 0; i < 30 * 4 && !waited; ++i) {
    Seconds(0.25);
    waited = driver.waiting() && driver.vehicleControl->speed() < 1;
  }
  ASSERT_TRUE(waited) << "it stopped for the junction";
  const engine::Vec3 held = driver.gameObject().position();
  EXPECT_GT((held - middle).Length(), driver.junctionRadius - 1) << "short of it";
  Seconds(3);
  EXPECT_LT((driver.gameObject().position() - held).Length(), 0.5f) << "and waits";
  // The junction clears: on it goes.
  car->gameObject().GetComponent<engine::Rigidbody>()->Teleport(middle + engine::Vec3{40, 0.2f, 40}, b.rotation());
  Seconds(5);
  EXPECT_GT((driver.gameObject().position() - held).Length(), 15);
}

}  // namespace
