// The kit's cars at the edges of driving: full lock on the flat below 80 km/h never rolls
// any profile over; a kerb taken at walking pace is ridden up; a wall met at a slant is
// glanced off, the car going on along it rather than sticking.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "vehicle_fixture.h"

namespace {

using namespace testing_support;
using vehicle::CarController;

struct LimitRun {
  GameFixture f;
  CarController* car = nullptr;
  engine::Rigidbody* body = nullptr;
  LimitRun(const std::string& profile, const std::function<void(engine::Scene&)>& more = {}) {
    f.Start([&](engine::Scene& scene) {
      MakeFlatGround(scene);
      if (more) more(scene);
      car = &MakeTestCar(scene, profile);
      car->externalController = true;
    });
    body = car->gameObject().GetComponent<engine::Rigidbody>();
    DriveSeconds(f, 1.5);
  }
  // Moving straight ahead at `kmh`.
  void Roll(float kmh) { body->SetVelocity(car->gameObject().forward() * (kmh / 3.6f)); }
};

TEST(CarLimits, FullLockOnTheFlatBelow80NeverRollsAnyProfileOver) {
  for (const vehicle::HandlingProfile& p : vehicle::HandlingProfiles()) {
    for (float kmh : {30.0f, 55.0f, 79.0f}) {
      SCOPED_TRACE(p.name + " at " + std::to_string(kmh));
      LimitRun run(p.name);
      run.Roll(kmh);
      run.car->inputs.throttle = 0.6f;
      run.car->inputs.steer = 1;
      float lowest = 1;
      for (int i = 0; i < 200; ++i) {
        Steps(run.f, 1);
        lowest = std::min(lowest, run.car->gameObject().up().y);
      }
      EXPECT_GT(lowest, 0.85f) << "leaned over";
    }
  }
}

TEST(CarLimits, AKerbTakenAtWalkingPaceIsRiddenUp) {
  for (const char* profile : {"Hatch", "Sports", "Truck"}) {
    SCOPED_TRACE(profile);
    LimitRun run(profile, [](engine::Scene& scene) {
      auto& kerb = scene.CreateObject("Kerb");
      auto& box = kerb.AddComponent<engine::BoxCollider>();
      box.size = {40, 0.15f, 30};
      box.center = {0, 0.075f, 6 + 15};  // its edge 6 m ahead, then a pavement
    });
    run.car->inputs.throttle = 0.25f;
    for (int i = 0; i < 600 && run.car->gameObject().position().z < 14; ++i) {
      Steps(run.f, 1);
      if (run.car->speed() > 6) run.car->inputs.throttle = 0;  // walking pace
      else if (run.car->speed() < 4) run.car->inputs.throttle = 0.25f;
    }
    EXPECT_GT(run.car->gameObject().position().z, 14) << "up the kerb and on along the pavement";
    EXPECT_NEAR(run.car->gameObject().position().y, 0.15f, 0.1f);
  }
}

TEST(CarLimits, AWallMetAtASlantIsGlancedOff) {
  for (const char* profile : {"Hatch", "Sports", "Truck"}) {
    SCOPED_TRACE(profile);
    LimitRun run(profile, [](engine::Scene& scene) {
      auto& wall = scene.CreateObject("Wall");
      auto& box = wall.AddComponent<engine::BoxCollider>();
      box.size = {1, 4, 400};
      box.center = {6.5f, 2, 150};  // along the car's way, 6 m to its right
    });
    // Heading 25 degrees towards the wall at 50 km/h.
    run.body->Teleport(run.car->gameObject().position(), engine::Quat::Euler({0, 25, 0}));
    run.Roll(50);
    run.car->inputs.throttle = 0.3f;
    DriveSeconds(run.f, 3);
    const engine::Vec3 p = run.car->gameObject().position();
    EXPECT_LT(p.x, 6.0f) << "the wall held it";
    EXPECT_GT(p.z, 25) << "it went on along the wall";
    EXPECT_GT(run.car->speed(), 20) << "and kept going";
    EXPECT_GT(run.car->gameObject().up().y, 0.9f);
  }
}

}  // namespace
