// The AI drive kit: the AI control places a random car template at the path's start
// with its first node (the car starts there); the drive component turns AISteer / AIAccel / AIBrake into the
// car's pedals in AI mode and leaves the car alone in player mode; a car follows a
// closed node loop for a minute.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/physics/rigidbody.h"
#include "kits/ai/ai_control.h"
#include "kits/ai/drive_control.h"
#include "kits/ai/node_follower.h"
#include "kits/ai/path_node.h"
#include "ai_fixture.h"

namespace {

using namespace testing_support;

TEST(AIControl, PlacesARandomTemplateAtTheStartWithItsFirstNode) {
  std::set<std::string> seen;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    GameFixture f;
    f.engine.random().Seed(seed);
    ai::AIControl* control = nullptr;
    ai::PathNode* first = nullptr;
    f.Start([&](engine::Scene& scene) {
      MakeFlatGround(scene, 400);
      auto& start = Node(scene, "Start", {10, 0.2f, 5}, 90);
      first = &Node(scene, "First", {30, 0, 5}, 90);
      control = &scene.CreateObject("AIControl").AddComponent<ai::AIControl>();
      auto probed = [](const char* profile) {
        return [profile](engine::Scene& s) -> engine::GameObject& {
          engine::GameObject& car = AICar(s, profile);
          car.AddComponent<StartProbe>();
          return car;
        };
      };
      control->cars = {probed("Hatch"), probed("Truck")};
      control->startPoint = &start.gameObject();
      control->firstNode = first;
    });
    f.Frames(1);
    engine::GameObject* car = control->spawned();
    ASSERT_NE(car, nullptr);
    seen.insert(car->name());
    EXPECT_LT((car->position() - engine::Vec3{10, 0.2f, 5}).Length(), 0.3f);
    EXPECT_GT(car->forward().x, 0.99f) << "faces the way the start point does";
    EXPECT_EQ(car->GetComponent<ai::NodeFollower>()->nextNode.get(), first);
    // It started there, not where its template built it.
    const StartProbe& probe = *car->GetComponent<StartProbe>();
    ASSERT_TRUE(probe.started);
    EXPECT_LT((probe.startedAt - engine::Vec3{10, 0.2f, 5}).Length(), 0.01f);
  }
  EXPECT_EQ(seen.size(), 2u) << "both templates come up";
}

TEST(DriveControl, HandsTheAIValuesToTheCarOnlyInAIMode) {
  GameFixture f;
  vehicle::CarController* car = nullptr;
  ai::DriveControl* drive = nullptr;
  f.Start([&](engine::Scene& scene) {
    MakeFlatGround(scene, 400);
    car = &MakeTestCar(scene, "Hatch", {}, "_PLAYER");
    drive = &car->gameObject().AddComponent<ai::DriveControl>();
  });
  struct Case {
    float steer, accel;
    bool brake;
    float wantSteer, wantThrottle, wantBrake;
  } cases[] = {
      {0.5f, 0.2f, false, 0.5f, 0.2f, 0},
      {1.083f, -0.7f, false, 1, 0, 0.7f},
      {-0.3f, 0.9f, true, -0.3f, 0.9f, 1},
  };
  for (const Case& c : cases) {
    drive->AISteer = c.steer;
    drive->AIAccel = c.accel;
    drive->AIBrake = c.brake;
    Steps(f, 1);
    EXPECT_TRUE(car->externalController);
    EXPECT_FLOAT_EQ(car->inputs.steer, c.wantSteer);
    EXPECT_FLOAT_EQ(car->inputs.throttle, c.wantThrottle);
    EXPECT_FLOAT_EQ(car->inputs.brake, c.wantBrake);
  }
  drive->controlMode = ai::ControlMode::Player;
  drive->AIAccel = 1;
  f.engine.input().SetKey("left", true);
  Steps(f, 2);
  EXPECT_FALSE(car->externalController);
  EXPECT_FLOAT_EQ(car->inputs.throttle, 0) << "the player's pedals, not the AI's";
  EXPECT_FLOAT_EQ(car->inputs.steer, -1);
}

// Above its cruising speed for the lock it holds, a computer-driven car lifts off and
// brakes; below it the AI's throttle goes through.
TEST(DriveControl, HoldsTheCarToACruisingSpeedThatFallsWithTheLock) {
  struct Case {
    float kmh, steer;
    bool lifts;
  } cases[] = {
      {40, 0, false},    // under the straight's cruise
      {40, 1, true},     // too fast for full lock
      {15, 1, false},    // slow enough for full lock
      {75, 0, true},     // over the straight's cruise
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kmh);
    SCOPED_TRACE(c.steer);
    GameFixture f;
    vehicle::CarController* car = nullptr;
    ai::DriveControl* drive = nullptr;
    f.Start([&](engine::Scene& scene) {
      MakeFlatGround(scene, 400);
      car = &MakeTestCar(scene, "Hatch", {}, "_PLAYER");
      drive = &car->gameObject().AddComponent<ai::DriveControl>();
    });
    Steps(f, 30);
    drive->AISteer = c.steer;
    drive->AIAccel = 0.2f;
    car->body->SetVelocity(car->gameObject().forward() * (c.kmh / 3.6f));
    Steps(f, 2);
    ASSERT_NEAR(car->speed(), c.kmh, 3);
    EXPECT_EQ(car->inputs.throttle == 0, c.lifts);
    EXPECT_EQ(car->inputs.brake > 0, c.lifts);
  }
  EXPECT_FLOAT_EQ(ai::CruisingSpeed(0), ai::kCruiseSpeed);
  EXPECT_LT(ai::CruisingSpeed(-1), 20.0f);
}

TEST(NodeFollower, GoesRoundAClosedLoopForAMinute) {
  for (const char* profile : {"Hatch", "Truck"}) {
    SCOPED_TRACE(profile);
    GameFixture f;
    ai::NodeFollower* follower = nullptr;
    std::vector<ai::PathNode*> nodes;
    f.Start([&](engine::Scene& scene) {
      MakeFlatGround(scene, 400);
      nodes = Loop(scene, 40, 16);
      auto& car = AICar(scene, profile);
      car.SetPosition(nodes[0]->gameObject().position() + engine::Vec3{0, 0.2f, 0});
      car.SetRotation(nodes[0]->gameObject().rotation());
      follower = car.GetComponent<ai::NodeFollower>();
      follower->FollowFrom(*nodes[1]);
    });
    float farthest = 0;
    for (int i = 0; i < 60 * 50; ++i) {
      Steps(f, 1);
      float r = std::hypot(follower->gameObject().position().x, follower->gameObject().position().z);
      farthest = std::max(farthest, std::fabs(r - 40));
    }
    EXPECT_GT(follower->nodesReached(), 16 * 2) << "more than two laps";
    EXPECT_LT(farthest, 8) << "on the loop all the way";
  }
}

}  // namespace
