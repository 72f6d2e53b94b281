// A car the player cannot lose in the city: the recover control (R) and lying on the roof
// for 3 s put it upright on the nearest traffic road node, facing along the lane, at
// rest; so does falling below the ground; the world's barrier holds a car at full speed.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene.h"
#include "game/level/recover_car.h"
#include "game/save/save_keys.h"
#include "kits/ai/path_node.h"
#include "kits/vehicle/car_controller.h"
#include "kits/vehicle/vehicle_scene_manager.h"
#include "scenes/city/city_layout.h"
#include "scenes/scene_catalog.h"
#include "scenes/scene_names.h"

namespace {

class CityRecover : public ::testing::Test {
 protected:
  CityRecover() : engine(std::make_unique<engine::HeadlessPlatform>(), nullptr, 5) {
    scenes::RegisterAll(engine.scenes());
  }
  void Open(int selected = 0) {
    engine.prefs().SetInt(game::keys::kSelectedCar, selected);
    engine.prefs().SetString(game::keys::kMode, game::keys::kModeCity);
    engine.scenes().LoadNow(scenes::kCityLevel);
    Seconds(1.5);
    car = vehicle::VehicleSceneManager::Instance(*engine.scene()).activePlayerVehicle();
    ASSERT_NE(car, nullptr);
    body = car->gameObject().GetComponent<engine::Rigidbody>();
  }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) engine.Frame(1.0 / 60);
  }
  void Put(engine::Vec3 at, engine::Quat facing) { body->Teleport(at, facing); }
  // The traffic road node nearest to `from`.
  const ai::PathNode* NearestNode(engine::Vec3 from) {
    const ai::PathNode* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (ai::PathNode* node : engine.scene()->FindComponents<ai::PathNode>(true)) {
      const float d = (node->gameObject().position() - from).Length();
      if (d < bestDistance) best = node, bestDistance = d;
    }
    return best;
  }
  // Upright on `node`, facing along its lane, at rest.
  void ExpectOn(const ai::PathNode& node) {
    const engine::GameObject& c = car->gameObject();
    const engine::Vec3 p = c.position(), n = node.gameObject().position();
    EXPECT_LT(std::hypot(p.x - n.x, p.z - n.z), 0.6f);
    EXPECT_NEAR(p.y, n.y, 0.5f);
    EXPECT_GT(c.up().y, 0.97f);
    EXPECT_GT(engine::Dot(c.forward(), node.gameObject().forward()), 0.97f);
    EXPECT_LT(car->speed(), 1.5f);
  }

  engine::Engine engine;
  vehicle::CarController* car = nullptr;
  engine::Rigidbody* body = nullptr;
};

TEST_F(CityRecover, TheRKeyPutsTheCarOnTheNearestRoadNodeFacingItsLaneAtRest) {
  Open();
  const engine::Vec3 grass{scenes::city::kHalfExtent + 60, 0.3f, 37};
  Put(grass, engine::Quat::Euler({0, 130, 0}));
  Seconds(1);
  const ai::PathNode* node = NearestNode(car->gameObject().position());
  ASSERT_NE(node, nullptr);
  engine.input().SetKey("r", true);
  Seconds(1.0 / 60);
  engine.input().SetKey("r", false);
  Seconds(1.0 / 60);
  ExpectOn(*node);
  Seconds(1.5);
  ExpectOn(*node);  // and it stays there, on its wheels
}

TEST_F(CityRecover, OnItsRoofForThreeSecondsOrBelowTheGroundItIsPutBackByItself) {
  for (int selected : {0, 2}) {
    SCOPED_TRACE(selected);
    Open(selected);
    const engine::Vec3 lot{-300, 1.5f, -100};
    Put(lot, engine::Quat::Euler({0, 40, 180}));
    Seconds(2.5);
    EXPECT_LT(car->gameObject().up().y, 0) << "still on its roof";
    EXPECT_GT((car->gameObject().position() - lot).Length(), 0) << "it fell";
    const ai::PathNode* node = NearestNode(car->gameObject().position());
    Seconds(1);
    ExpectOn(*node);

    Put({20, -30, 20}, engine::Quat{});
    Seconds(0.1);
    EXPECT_GT(car->gameObject().position().y, -1) << "back up on a road";
    EXPECT_GT(car->gameObject().up().y, 0.97f);
  }
}

TEST_F(CityRecover, TheWorldsBarrierHoldsACarDrivenAtItFlatOut) {
  Open();
  // Out on the grass east of the grid, heading east for the barrier.
  Put({scenes::city::kWorldEdge - 150, 0.3f, 100}, engine::Quat::Euler({0, 90, 0}));
  Seconds(0.5);
  car->externalController = true;
  car->inputs.throttle = 1;
  Seconds(12);
  const engine::Vec3 p = car->gameObject().position();
  EXPECT_LT(p.x, scenes::city::kWorldEdge);
  EXPECT_GT(p.y, -1);
  EXPECT_EQ(engine.scene()->Find("RecoverCar")->GetComponent<game::RecoverCar>()->recoveries(), 0)
      << "the barrier held it, not the recovery";
}

}  // namespace
