// The roster's three kinds of vehicle against the real classes they stand for, measured
// the way a road test measures them on a flat, dry surface: 0-100 km/h at full throttle,
// the top speed, and the distance a full stop from 100 km/h takes. The figures are
// printed as a table; each must lie within a fifth of its class's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "kits/vehicle/car_controller.h"
#include "scenes/content/car_model.h"
#include "scenes/drivable_car.h"
#include "../game/game_fixture.h"

namespace {

using testing_support::GameFixture;

struct RoadTest {
  float zeroTo100 = -1;  // s
  float topSpeed = 0;    // km/h
  float brakingFrom100 = -1;  // m
};

struct ClassCase {
  const char* kind;
  content::CarLook look;
  RoadTest want;
};

constexpr double kStep = engine::Time::kFixedStep;

RoadTest Measure(const content::CarLook& look) {
  GameFixture f;
  vehicle::CarController* car = nullptr;
  f.Start([&](engine::Scene& scene) {
    auto& ground = scene.CreateObject("Ground");
    auto& box = ground.AddComponent<engine::BoxCollider>();
    box.size = {400, 1, 20000};
    box.center = {0, -0.5f, 9000};
    engine::GameObject& model = content::BuildCarModel(scene, look);
    car = &scenes::MakeModelDrivable(scene, model, look);
    car->externalController = true;
  });
  auto steps = [&](int n) { f.Frames(n, kStep); };
  steps(75);  // settles on its springs
  RoadTest got;
  car->inputs.throttle = 1;
  float best = 0, bestAt = 0;
  for (int i = 1; i < 150 / kStep; ++i) {
    steps(1);
    const float t = static_cast<float>(i * kStep);
    if (got.zeroTo100 < 0 && car->speed() >= 100) got.zeroTo100 = t;
    if (car->speed() > best + 0.1f) best = car->speed(), bestAt = t;
    if (t - bestAt > 6) break;  // no longer gaining
  }
  got.topSpeed = best;

  // Brakes: from a steady 100 km/h.
  car->inputs.throttle = 0;
  car->inputs.brake = 1;
  steps(static_cast<int>(30 / kStep));
  car->inputs.brake = 0;
  engine::Rigidbody* body = car->gameObject().GetComponent<engine::Rigidbody>();
  body->SetVelocity(car->gameObject().forward() * (100 / 3.6f));
  steps(1);
  car->inputs.brake = 1;
  const engine::Vec3 from = car->gameObject().position();
  for (int i = 0; i < 20 / kStep && car->speed() > 0.5f; ++i) steps(1);
  got.brakingFrom100 = (car->gameObject().position() - from).Length();
  return got;
}

// The roster's own models at full lock on the flat, up to just below 80 km/h: none rolls.
TEST(HandlingFigures, NoModelRollsOverAtFullLockBelow80) {
  for (const content::CarLook& look : {content::SportsCarLook(), content::SedanLook(), content::TruckCabLook()}) {
    for (float kmh : {40.0f, 60.0f, 79.0f}) {
      SCOPED_TRACE(scenes::HandlingNameFor(look) + " at " + std::to_string(kmh));
      GameFixture f;
      vehicle::CarController* car = nullptr;
      f.Start([&](engine::Scene& scene) {
        auto& ground = scene.CreateObject("Ground");
        auto& box = ground.AddComponent<engine::BoxCollider>();
        box.size = {2000, 1, 2000};
        box.center = {0, -0.5f, 0};
        engine::GameObject& model = content::BuildCarModel(scene, look);
        car = &scenes::MakeModelDrivable(scene, model, look);
        car->externalController = true;
      });
      f.Frames(75, kStep);
      car->gameObject().GetComponent<engine::Rigidbody>()->SetVelocity(car->gameObject().forward() * (kmh / 3.6f));
      car->inputs.throttle = 0.6f;
      car->inputs.steer = 1;
      float lowest = 1;
      for (int i = 0; i < 250; ++i) {
        f.Frames(1, kStep);
        lowest = std::min(lowest, car->gameObject().up().y);
      }
      EXPECT_GT(lowest, 0.85f);
    }
  }
}

TEST(HandlingFigures, EachProfileMatchesTheClassItStandsForWithinAFifth) {
  const ClassCase cases[] = {
      {"sports car", content::SportsCarLook(), {5, 250, 35}},
      {"family car", content::SedanLook(), {10, 190, 38}},
      {"tractor unit", content::TruckCabLook(), {22.5f, 110, 50}},
  };
  std::printf("%-14s %-8s %12s %12s %14s\n", "class", "profile", "0-100 km/h", "top km/h", "100-0 m");
  for (const ClassCase& c : cases) {
    SCOPED_TRACE(c.kind);
    const RoadTest got = Measure(c.look);
    std::printf("%-14s %-8s %7.1f s %4.0f %7.0f %5.0f %8.1f %5.0f\n", c.kind, scenes::HandlingNameFor(c.look).c_str(),
                got.zeroTo100, c.want.zeroTo100, got.topSpeed, c.want.topSpeed, got.brakingFrom100,
                c.want.brakingFrom100);
    // A tractor unit's class spans 20 to 25 s.
    const float slack = c.want.zeroTo100 > 20 ? 0.12f : 0.2f;
    EXPECT_NEAR(got.zeroTo100, c.want.zeroTo100, c.want.zeroTo100 * slack);
    EXPECT_NEAR(got.topSpeed, c.want.topSpeed, c.want.topSpeed * 0.2f);
    EXPECT_NEAR(got.brakingFrom100, c.want.brakingFrom100, c.want.brakingFrom100 * 0.2f);
  }
}

}  // namespace
