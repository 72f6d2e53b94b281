// The ramp jump as the player makes it, in every roster car: full throttle from the ramp
// spawn, off the lip, and down beyond the landing's climb and before its end: a sports
// car (the default car) comes down on the landing slope among its chevrons. Through the
// flight the gearbox holds the gear it took off in, and the engine its revs; it does not
// change down as the wheels spin down in the air and land in first at full speed. The
// panel shows what the jump paid, not a bounce at the foot of the slope.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/engine.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene.h"
#include "engine/ui/text.h"
#include "game/save/save_keys.h"
#include "kits/vehicle/car_controller.h"
#include "kits/vehicle/vehicle_scene_manager.h"
#include "scenes/city/city_layout.h"
#include "scenes/content/vehicle_roster.h"
#include "scenes/scene_catalog.h"
#include "scenes/scene_names.h"

namespace {

namespace city = scenes::city;

struct Jump {
  float offZ = 0, offKmh = 0, landZ = 0, peak = 0;
  float offRpm = 0, lowestRpm = 1e9f;  // the revs leaving the lip, and the lowest in the air
  int offGear = 0, landGear = 0;
  bool landed = false;
};

class CityRamp : public ::testing::Test {
 protected:
  CityRamp() : engine(std::make_unique<engine::HeadlessPlatform>(), nullptr, 5) { scenes::RegisterAll(engine.scenes()); }
  Jump Run(int selected) {
    engine.prefs().SetInt(game::keys::kSelectedCar, selected);
    engine.prefs().SetString(game::keys::kMode, game::keys::kModeRamp);
    engine.scenes().LoadNow(scenes::kCityLevel);
    Frames(90);
    vehicle::CarController& car = *vehicle::VehicleSceneManager::Instance(*engine.scene()).activePlayerVehicle();
    name = car.handling.name;
    engine.input().SetKey("up", true);
    Jump jump;
    bool flying = false;
    const float lip = city::kRampToeZ - city::kRampLength;
    for (int f = 0; f < 12 * 60 && !jump.landed; ++f) {
      Frames(1);
      int grounded = 0;
      for (const vehicle::CarWheel& w : car.wheels) grounded += w.collider->isGrounded();
      const engine::Vec3 p = car.gameObject().position();
      if (!flying && grounded == 0 && p.z < lip + 2) {
        flying = true;
        jump.offZ = p.z;
        jump.offKmh = car.speed();
        jump.offGear = car.currentGear();
        jump.offRpm = car.engineRPM();
      }
      if (!flying) continue;
      jump.peak = std::max(jump.peak, p.y);
      if (grounded == 0) jump.lowestRpm = std::min(jump.lowestRpm, car.engineRPM());
      if (grounded > 0) {
        jump.landed = true;
        jump.landZ = p.z;
        jump.landGear = car.currentGear();
      }
    }
    // On down the slope and over its foot, where the springs bounce the wheels up.
    Frames(90);
    engine.input().SetKey("up", false);
    if (auto* text = engine.scene()->Find("RampScoreBreakdown")->GetComponent<engine::Text>()) breakdown = text->text;
    return jump;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
  }
  engine::Engine engine;
  std::string name, breakdown;
};

TEST_F(CityRamp, EveryRosterCarJumpsOntoTheLandingAndTheDefaultCarOntoItsSlope) {
  // The landing's climb, flat top and slope down, south of the ramp's lip.
  const float top = city::kLandingStartZ - city::kLandingBack;
  const float slope = top - city::kLandingTop;
  const float end = slope - city::kLandingLength;
  const int roster = static_cast<int>(content::VehicleRoster().size());
  for (int i = 0; i < roster; ++i) {
    const Jump j = Run(i);
    std::printf("car %2d %-10s off the lip at %3.0f km/h in gear %d at %4.0f rpm (%4.0f in the air), %.1f m up, down at z %.1f in gear %d\n",
                i, name.c_str(), j.offKmh, j.offGear, j.offRpm, j.lowestRpm, j.peak, j.landZ, j.landGear);
    SCOPED_TRACE(testing::Message() << "car " << i << " (" << name << ")");
    ASSERT_TRUE(j.landed);
    EXPECT_LT(j.landZ, top) << "past the climb";
    EXPECT_GT(j.landZ, end) << "short of the landing's end";
    if (i == 0) {
      EXPECT_LT(j.landZ, slope) << "the default car lands on the slope";
    }
    // The jump's pay stays on the panel: a bounce off the springs is no run of its own.
    EXPECT_NE(breakdown.find(" s   +"), std::string::npos) << breakdown;
    EXPECT_EQ(breakdown.find("+0 "), std::string::npos) << breakdown;
    EXPECT_EQ(j.landGear, j.offGear) << "the gear held through the flight";
    EXPECT_GT(j.lowestRpm, j.offRpm * 0.9f) << "and the revs, the pedal down";
  }
}

}  // namespace
