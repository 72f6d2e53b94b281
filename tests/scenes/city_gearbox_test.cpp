// The automatic gearbox as the player meets it in the city: twelve seconds of steady
// full throttle from the spawn never change down and the revs only rise within a gear,
// for a car and a truck; backing up holds at the class's reverse speed.
#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.h"
#include "engine/scene.h"
#include "game/save/save_keys.h"
#include "kits/vehicle/car_controller.h"
#include "kits/vehicle/vehicle_scene_manager.h"
#include "scenes/scene_catalog.h"
#include "scenes/scene_names.h"

namespace {

class CityGearbox : public ::testing::Test {
 protected:
  CityGearbox() : engine(std::make_unique<engine::HeadlessPlatform>(), nullptr, 5) {
    scenes::RegisterAll(engine.scenes());
  }
  vehicle::CarController& Open(int selected) {
    engine.prefs().SetInt(game::keys::kSelectedCar, selected);
    engine.prefs().SetString(game::keys::kMode, game::keys::kModeCity);
    engine.scenes().LoadNow(scenes::kCityLevel);
    Frames(90);  // settles on its springs
    return *vehicle::VehicleSceneManager::Instance(*engine.scene()).activePlayerVehicle();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
  }
  engine::Engine engine;
};

TEST_F(CityGearbox, SteadyFullThrottleNeverChangesDownAndTheRevsRiseWithinEachGear) {
  for (int selected : {0, 2}) {
    SCOPED_TRACE(selected);
    vehicle::CarController& car = Open(selected);
    engine.input().SetKey("up", true);
    int gear = car.currentGear(), downshifts = 0, upshifts = 0;
    float rpm = car.engineRPM(), sinceShift = 0;
    for (int frame = 0; frame < 12 * 60; ++frame) {
      Frames(1);
      sinceShift += 1.0f / 60;
      if (car.currentGear() != gear) {
        downshifts += car.currentGear() < gear;
        upshifts += car.currentGear() > gear;
        gear = car.currentGear();
        sinceShift = 0;
      } else if (sinceShift > 0.6f) {  // past the shift, as the engine comes back on the drive
        EXPECT_GE(car.engineRPM(), rpm * 0.99f) << "gear " << gear << " at " << car.speed() << " km/h";
      }
      rpm = car.engineRPM();
    }
    engine.input().SetKey("up", false);
    EXPECT_EQ(downshifts, 0);
    EXPECT_GE(upshifts, 2);
    EXPECT_LT(car.engineRPM(), car.handling.maxEngineRPM * 1.06f);
  }
}

TEST_F(CityGearbox, ReverseHoldsAtTheClassSpeed) {
  struct Case {
    int selected;
    float cap;  // km/h
  } cases[] = {{0, 30}, {2, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected);
    vehicle::CarController& car = Open(c.selected);
    engine.input().SetKey("down", true);
    float fastest = 0;
    for (int frame = 0; frame < 10 * 60; ++frame) {
      Frames(1);
      fastest = std::max(fastest, -car.forwardSpeed());
    }
    engine.input().SetKey("down", false);
    EXPECT_TRUE(car.reversing());
    EXPECT_GT(fastest, c.cap * 0.8f);
    EXPECT_LT(fastest, c.cap * 1.1f);
  }
}

}  // namespace
