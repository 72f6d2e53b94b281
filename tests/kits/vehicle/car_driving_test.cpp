// Cars of the kit on a flat ground: they rest on their springs, pull away, reach a top
// speed that suits them, brake to a stop, coast to a stop with no pedal, and slide
// their tail in drift handling where racing handling holds the line.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "vehicle_fixture.h"

namespace {

using namespace testing_support;
using vehicle::CarController;

class CarDriving : public ::testing::Test {
 protected:
  CarController& Start(const std::string& profile) {
    f.Start([this, profile](engine::Scene& scene) {
      MakeFlatGround(scene);
      car = &MakeTestCar(scene, profile);
      car->externalController = true;
    });
    DriveSeconds(f, 1.5);  // settles on its springs
    return *car;
  }
  GameFixture f;
  CarController* car = nullptr;
};

TEST_F(CarDriving, RestsMidTravelOnEveryWheel) {
  for (const char* profile : {"Hatch", "Truck"}) {
    SCOPED_TRACE(profile);
    GameFixture local;
    CarController* c = nullptr;
    local.Start([&](engine::Scene& scene) {
      MakeFlatGround(scene);
      c = &MakeTestCar(scene, profile, {0, 0.3f, 0});
      c->externalController = true;
    });
    DriveSeconds(local, 3);
    for (const vehicle::CarWheel& w : c->wheels) {
      EXPECT_TRUE(w.collider->isGrounded()) << w.model->name();
      EXPECT_NEAR(w.collider->compression(), 0.5f, 0.15f) << w.model->name();
    }
    EXPECT_LT(c->speed(), 0.5f);
    EXPECT_NEAR(c->gameObject().position().y, 0, 0.06f) << "the model's ground line on the road";
  }
}

struct TopSpeedCase {
  const char* profile;
  float minKmh, maxKmh;  // a plausible top speed
  float seconds;         // of full throttle
};

TEST_F(CarDriving, FullThrottleReachesAPlausibleTopSpeedAndFullBrakeStops) {
  const TopSpeedCase cases[] = {
      {"Hatch", 150, 195, 45},
      {"Sports", 200, 265, 45},
      {"Truck", 80, 112, 70},
  };
  for (const TopSpeedCase& c : cases) {
    SCOPED_TRACE(c.profile);
    GameFixture local;
    CarController* carp = nullptr;
    local.Start([&](engine::Scene& scene) {
      MakeFlatGround(scene, 20000);
      carp = &MakeTestCar(scene, c.profile);
      carp->externalController = true;
    });
    DriveSeconds(local, 1);
    carp->inputs.throttle = 1;
    float at10s = 0;
    for (double t = 0; t < c.seconds; t += 1) {
      DriveSeconds(local, 1);
      if (t == 9) at10s = carp->speed();
    }
    const float top = carp->speed();
    EXPECT_GT(top, c.minKmh);
    EXPECT_LT(top, c.maxKmh);
    EXPECT_GE(carp->currentGear(), 3);
    EXPECT_GT(at10s, top * 0.4f) << "pulls away in reasonable time";
    EXPECT_LT(std::fabs(carp->gameObject().position().x), 2.0f) << "runs straight";

    carp->inputs.throttle = 0;
    carp->inputs.brake = 1;
    double stoppedAfter = -1;
    for (double t = 0; t < 30; t += 0.02) {
      Steps(local, 1);
      if (carp->speed() < 0.5f) {
        stoppedAfter = t;
        break;
      }
    }
    ASSERT_GE(stoppedAfter, 0) << "the brakes stop the car";
    // From top speed a car stops in a few seconds, a truck takes longer but not forever.
    EXPECT_LT(stoppedAfter, std::string(c.profile) == "Truck" ? 9.0 : 7.0);
    EXPECT_GT(stoppedAfter, 1.0);
  }
}

TEST_F(CarDriving, WithNoPedalItCoastsToAStopAndStaysThere) {
  Start("Hatch");
  car->inputs.throttle = 1;
  DriveSeconds(f, 8);
  const float cruising = car->speed();
  ASSERT_GT(cruising, 60);
  car->inputs.throttle = 0;
  DriveSeconds(f, 2);
  EXPECT_LT(car->speed(), cruising) << "coasting slows";
  EXPECT_GT(car->speed(), cruising * 0.5f) << "coasting is not braking";
  DriveSeconds(f, 60);
  EXPECT_LT(car->speed(), 0.3f);
  const engine::Vec3 parked = car->gameObject().position();
  DriveSeconds(f, 10);
  EXPECT_LT((car->gameObject().position() - parked).Length(), 0.05f) << "never runs away";
}

// Drives a steady circle at speed, then throws the car into a hard turn with the
// handbrake and returns the largest rear slip seen.
float LargestSlideIn(vehicle::BehaviorType behaviour) {
  GameFixture f;
  vehicle::VehicleSettings::Of(f.engine).behaviorType = behaviour;
  CarController* car = nullptr;
  f.Start([&](engine::Scene& scene) {
    MakeFlatGround(scene);
    car = &MakeTestCar(scene, "Sports");
    car->externalController = true;
  });
  DriveSeconds(f, 1);
  car->inputs.throttle = 1;
  DriveSeconds(f, 5);
  float largest = 0;
  car->inputs.steer = 1;
  for (int i = 0; i < 150; ++i) {
    car->inputs.handbrake = i < 25;
    Steps(f, 1);
    largest = std::max(largest, std::fabs(car->driftAngle()));
  }
  return largest;
}

TEST(CarHandling, DriftLetsTheTailSlideWhereRacingHoldsTheLine) {
  const float racing = LargestSlideIn(vehicle::BehaviorType::Racing);
  const float drift = LargestSlideIn(vehicle::BehaviorType::Drift);
  EXPECT_LT(racing, 12) << "racing";
  EXPECT_GT(drift, 20) << "drift";
  EXPECT_GT(drift, racing * 2);
}

TEST_F(CarDriving, DriftingFlagFollowsTheSlideAndTheEngineCanStop) {
  vehicle::VehicleSettings::Of(f.engine).behaviorType = vehicle::BehaviorType::Drift;
  Start("Sports");
  car->inputs.throttle = 1;
  DriveSeconds(f, 5);
  EXPECT_FALSE(car->drifting());
  car->inputs.steer = 1;
  car->inputs.handbrake = true;
  bool drifted = false;
  for (int i = 0; i < 100 && !drifted; ++i) {
    Steps(f, 1);
    drifted = car->drifting();
  }
  EXPECT_TRUE(drifted);

  // Engine off: no drive, the car comes to rest; started again, it pulls away.
  car->inputs = {};
  car->KillEngine();
  car->inputs.throttle = 1;
  DriveSeconds(f, 12);
  EXPECT_LT(car->speed(), 1);
  car->StartEngine();
  DriveSeconds(f, 3);
  EXPECT_GT(car->speed(), 20);
}

}  // namespace
