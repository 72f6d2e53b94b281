// The showroom's cars on their wheels, in the real garage: the car on show stands still
// at its modelled height, a car shown after the lift drops and settles with its wheel
// models on the physical wheels all the way, hidden cars stay put, and a higher
// suspension item lifts the body on its springs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/widget.h"
#include "game/garage/garage_physic.h"
#include "game/save/scramble.h"
#include "scenes/content/vehicle_roster.h"
#include "scenes/scene_catalog.h"
#include "scenes/scene_names.h"
#include "scenes/tap.h"

namespace {

using engine::Vec3;

class Garage {
 public:
  Garage() : engine(std::make_unique<engine::HeadlessPlatform>(), nullptr, 3) {
    engine.app().SetLauncher([](const std::vector<std::string>&) { return true; });
    scenes::RegisterAll(engine.scenes());
    engine.prefs().SetInt("Help", 1);
    engine.scenes().LoadNow(scenes::kSplash);
  }
  // Into the garage, with the car on show settled.
  void Enter() {
    for (int i = 0; i < 600 && engine.scene()->name() != scenes::kGarage; ++i) engine.Frame(1.0 / 60);
    ASSERT_EQ(engine.scene()->name(), scenes::kGarage);
    Seconds(3);
  }
  void Seconds(double s) {
    for (int i = 0; i < s * 60; ++i) engine.Frame(1.0 / 60);
  }
  void Tap(const std::string& path) { testing_support::TapButton(engine, path); }
  engine::GameObject& Car(int index) {
    return *engine.scene()->Find("ShowroomCars/" + content::VehicleRoster()[index].look.displayName);
  }
  engine::Engine engine;
};

game::GaragePhysic& PhysicOf(engine::GameObject& car) { return *car.GetComponent<game::GaragePhysic>(); }

// How far any wheel model is from where its physical wheel says the hub is.
float WheelModelError(engine::GameObject& car) {
  auto& physic = PhysicOf(car);
  float worst = 0;
  for (std::size_t i = 0; i < physic.m_WheelColliders.size(); ++i) {
    Vec3 at;
    engine::Quat turn;
    physic.m_WheelColliders[i]->GetWorldPose(at, turn);
    worst = std::max(worst, (physic.m_WheelMeshes[i]->position() - at).Length());
  }
  return worst;
}

TEST(ShowroomPhysics, EveryCarHasOnePhysicalWheelPerWheelModel) {
  Garage g;
  g.Enter();
  const auto& roster = content::VehicleRoster();
  for (std::size_t i = 0; i < roster.size(); ++i) {
    SCOPED_TRACE(roster[i].look.displayName);
    auto& car = g.Car(static_cast<int>(i));
    auto& physic = PhysicOf(car);
    const std::size_t want = roster[i].look.style == content::BodyStyle::TruckCab ? 6 : 4;
    ASSERT_EQ(physic.m_WheelColliders.size(), want);
    ASSERT_EQ(physic.m_WheelMeshes.size(), want);
    for (std::size_t w = 0; w < want; ++w) {
      EXPECT_EQ(physic.m_WheelMeshes[w]->tag(), "SPORT_SUSPENSION");
      EXPECT_EQ(physic.m_WheelColliders[w]->gameObject().name(), physic.m_WheelMeshes[w]->name() + "Collider");
    }
    EXPECT_NE(car.GetComponent<engine::Rigidbody>(), nullptr);
  }
}

TEST(ShowroomPhysics, TheCarOnShowStandsStillAtItsModelledHeight) {
  Garage g;
  g.Enter();
  auto& car = g.Car(0);
  ASSERT_TRUE(car.activeInHierarchy());
  EXPECT_NEAR(car.position().y, 0, 0.01f);
  for (const auto& wheel : PhysicOf(car).m_WheelColliders) EXPECT_TRUE(wheel->isGrounded());
  EXPECT_LT(WheelModelError(car), 1e-4f);
  // No creeping and no jitter: the next two seconds move it by less than a millimetre.
  const Vec3 before = car.position();
  g.Seconds(2);
  EXPECT_LT((car.position() - before).Length(), 1e-3f);
  EXPECT_TRUE(car.GetComponent<engine::Rigidbody>()->IsSleeping());
}

TEST(ShowroomPhysics, ACarShownAfterTheLiftDropsAndSettlesOnItsWheels) {
  // Car 0 is a car, car 1 a six-wheeled truck; each was lifted when it was hidden.
  struct Case {
    const char* button;
    int from, to;
  } cases[] = {{"Prev", 1, 0}, {"Next", 0, 1}};
  Garage g;
  g.Enter();
  g.Tap("Next");
  g.Seconds(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    g.Tap(c.button);
    auto& shown = g.Car(c.to);
    auto& hidden = g.Car(c.from);
    ASSERT_TRUE(shown.activeInHierarchy());
    EXPECT_FALSE(hidden.activeInHierarchy());
    const Vec3 start = shown.position();
    EXPECT_GT(start.y, 1.4f) << "shown at the lift's height";
    float lowest = start.y, worstWheel = 0;
    for (int frame = 0; frame < 180; ++frame) {
      g.engine.Frame(1.0 / 60);
      lowest = std::min(lowest, shown.position().y);
      worstWheel = std::max(worstWheel, WheelModelError(shown));
    }
    EXPECT_LT(worstWheel, 1e-4f) << "the wheel models follow the physical wheels every frame";
    EXPECT_GT(lowest, -0.1f) << "never through the floor";
    EXPECT_NEAR(shown.position().y, 0, 0.01f);
    EXPECT_LT(std::hypot(shown.position().x - start.x, shown.position().z - start.z), 0.03f) << "landed where it fell";
    EXPECT_GT(shown.up().y, 0.9999f) << "level";
    for (const auto& wheel : PhysicOf(shown).m_WheelColliders) EXPECT_TRUE(wheel->isGrounded());
    const Vec3 settled = shown.position();
    g.Seconds(2);
    EXPECT_LT((shown.position() - settled).Length(), 1e-3f) << "at rest: no creeping, no jitter";
    EXPECT_TRUE(shown.GetComponent<engine::Rigidbody>()->IsSleeping());
    // The hidden car waits at the lift's height, out of the physics world.
    EXPECT_NEAR(hidden.position().y, 1.47f, 1e-4f);
  }
}

TEST(ShowroomPhysics, AHigherSuspensionItemLiftsTheBodyOnItsSprings) {
  const std::string car = game::Scramble("LJHEFJWFJWBF");
  struct Case {
    int item;
    float lift;  // half the extra travel: the springs rest mid-travel
  } cases[] = {{0, 0}, {1, 0.05f}, {2, 0.10f}, {3, 0.15f}};
  Garage g;
  g.Enter();
  auto& shown = g.Car(0);
  const float stock = shown.position().y;
  g.Tap("TuningBTN");
  g.Tap("MenuCanvas/TUNING_UI/CategoryPanel/Suspension");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    g.Tap("MenuCanvas/TUNING_UI/SuspensionEvent/KafKhabPurchase/Icons" + std::to_string(c.item));
    g.Seconds(3);
    EXPECT_NEAR(shown.position().y - stock, c.lift, 0.01f);
    EXPECT_LT(WheelModelError(shown), 1e-4f);
    for (const auto& wheel : PhysicOf(shown).m_WheelColliders) EXPECT_TRUE(wheel->isGrounded());
  }
}

TEST(ShowroomPhysics, ACarHiddenInMidDropStartsFromRestWhenShownAgain) {
  Garage g;
  g.Enter();
  g.Tap("Next");
  g.Seconds(3);
  g.Tap("Prev");  // car 0 drops from the lift
  g.Seconds(0.2);
  auto& car = g.Car(0);
  ASSERT_LT(car.GetComponent<engine::Rigidbody>()->velocity().y, -1.0f) << "falling";
  g.Tap("Next");
  g.Tap("Prev");
  ASSERT_TRUE(car.activeInHierarchy());
  EXPECT_GT(car.GetComponent<engine::Rigidbody>()->velocity().y, -0.5f);
  g.Seconds(3);
  EXPECT_NEAR(car.position().y, 0, 0.01f);
}

}  // namespace

TEST(ShowroomPhysics, TheTurntableTurnsTheCarOnShowUntilAFingerHoldsIt) {
  Garage g;
  g.Enter();
  auto& car = g.Car(0);
  auto& table = *g.engine.scene()->Find("Showroom/Turntable");
  const Vec3 place = car.position();
  const Vec3 facing = car.forward(), tableFacing = table.forward();
  g.Seconds(2);
  // Slowly: a few degrees a second, once the car has come to rest, the table and the car alike.
  const float turned = std::acos(std::clamp(engine::Dot(facing, car.forward()), -1.0f, 1.0f)) * 57.2958f;
  EXPECT_GT(turned, 8.0f);
  EXPECT_LT(turned, 40.0f);
  const float tableTurned = std::acos(std::clamp(engine::Dot(tableFacing, table.forward()), -1.0f, 1.0f)) * 57.2958f;
  EXPECT_NEAR(tableTurned, turned, 0.5f) << "the car turns with the table";
  EXPECT_LT((car.position() - place).Length(), 1e-3f) << "about its own place";
  EXPECT_GT(car.up().y, 0.9999f);
  for (const auto& wheel : PhysicOf(car).m_WheelColliders) EXPECT_TRUE(wheel->isGrounded());

  // A held button (the tuning camera's drag) stops it where it is.
  g.engine.input().SetMouseButton(0, true);
  g.Seconds(0.1);
  const Vec3 held = car.forward();
  g.Seconds(1);
  EXPECT_GT(engine::Dot(held, car.forward()), 0.99999f);
  g.engine.input().SetMouseButton(0, false);
  g.Seconds(2.5);
  EXPECT_LT(engine::Dot(held, car.forward()), 0.995f) << "and goes on once let go";
}
