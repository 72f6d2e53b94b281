// Four minutes of a careless driver in free drive among the traffic on both roads, from
// a fixed seed: throttle or reverse, steering one way or the other, closing any panel it
// drives into with tap-if; after 6 s of one pedal it tries the other. However it drives, the car is never held pinned for 9 s, never
// ends below the ground and never lies on its roof or side for 9 s. Also: 70 s of full
// throttle from the spawn ends on the ground inside the world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "app/script.h"
#include "app/script_runner.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "game/save/save_keys.h"
#include "kits/vehicle/car_controller.h"
#include "kits/vehicle/vehicle_scene_manager.h"
#include "scenes/city/city_layout.h"
#include "scenes/scene_catalog.h"
#include "scenes/scene_names.h"

namespace {

constexpr double kFrame = 1.0 / 60;

class RandomDrive : public ::testing::Test {
 protected:
  RandomDrive() : engine(std::make_unique<engine::HeadlessPlatform>(), nullptr, 7), runner(engine, kFrame, out) {
    scenes::RegisterAll(engine.scenes());
  }
  void Open(int selected) {
    engine.prefs().SetInt(game::keys::kSelectedCar, selected);
    engine.prefs().SetString(game::keys::kMode, game::keys::kModeCity);
    engine.prefs().SetInt(game::keys::kTraffic, 4);
    Play("set pref scrambled Fuel 100");  // a full tank each time
    engine.scenes().LoadNow(scenes::kCityLevel);
    Play("wait 1.5");
  }
  vehicle::CarController& Car() {
    return *vehicle::VehicleSceneManager::Instance(*engine.scene()).activePlayerVehicle();
  }
  void Play(const std::string& text) {
    std::string error;
    auto lines = app::ParseScript(text, error);
    ASSERT_TRUE(lines) << error;
    auto failure = runner.Run(*lines);
    ASSERT_FALSE(failure) << *failure;
  }

  engine::Engine engine;
  std::ostringstream out;
  app::ScriptRunner runner;
};

TEST_F(RandomDrive, FourMinutesOfCarelessDrivingNeverLoseTheCar) {
  for (int selected : {0, 2}) {
    SCOPED_TRACE(selected);
    Open(selected);
    std::mt19937 dice(2027 + selected);
    const char* pedals[] = {"up", "up", "up", "down"};
    const char* steering[] = {"", "left", "right", "", "left", "right"};
    std::deque<float> lastSeconds;  // how far the car went in each of the last 9 seconds
    engine::Vec3 was = Car().gameObject().position();
    float onItsSide = 0, pinned = 0, worstPinned = 0, worstSide = 0;
    float fuel = Car().fuelTank, burnt = 0;  // refuels on the empty-tank panel not counted
    int second = 0, samePedal = 0;
    std::string last;
    while (second < 240) {
      // Careless, but not stubborn: after 6 s one way it tries the other.
      std::string pedal = pedals[dice() % 4];
      const std::string steer = steering[dice() % 6];
      if (pedal == last && samePedal >= 5) pedal = pedal == "up" ? "down" : "up";
      samePedal = pedal == last ? samePedal : 0;
      last = pedal;
      std::string press = "key " + pedal + " down\n" + (steer.empty() ? "" : "key " + steer + " down\n");
      Play(press);
      // Reverse comes in after the brake has held the car still for a second.
      const int least = pedal == "down" ? 3 : 1;
      int held = least + static_cast<int>(dice() % 3);
      if (samePedal + held > 6) held = std::max(least, 6 - samePedal);
      for (; held > 0 && second < 240; --held, ++second, ++samePedal) {
        Play("wait 1\ntap-if Kheir\ntap-if Close\ntap-if Ok\ntap-if FB\ntap-if RescueBTN\ntap-if AdMsgClose\n");
        burnt += std::max(0.0f, fuel - Car().fuelTank);
        fuel = Car().fuelTank;
        const engine::GameObject& car = Car().gameObject();
        const engine::Vec3 at = car.position();
        ASSERT_GT(at.y, -1) << "below the ground after " << second << " s";
        onItsSide = car.up().y < 0.35f ? onItsSide + 1 : 0;
        worstSide = std::max(worstSide, onItsSide);
        ASSERT_LT(onItsSide, 9) << "on its roof or side at " << second << " s";
        // Pinned: a pedal down all along (forwards and backwards), and in 9 s the car has
        // not gone 2 m all told.
        lastSeconds.push_back((at - was).Length());
        was = at;
        if (lastSeconds.size() > 9) lastSeconds.pop_front();
        float moved = 0;
        for (float metres : lastSeconds) moved += metres;
        pinned = lastSeconds.size() == 9 && moved < 2 ? pinned + 1 : 0;
        worstPinned = std::max(worstPinned, pinned);
        ASSERT_EQ(pinned, 0) << "pinned for 9 s at " << second << " s near " << at.x << " " << at.z;
      }
      Play("key " + pedal + " up\n" + (steer.empty() ? "" : "key " + steer + " up\n"));
    }
    std::printf("car %d: %.1f units of fuel in 4 minutes of careless driving (a tank lasts %.0f minutes so)\n",
                selected, burnt, 4 * 100 / std::max(burnt, 0.1f));
  }
}

TEST_F(RandomDrive, SeventySecondsOfFullThrottleFromTheSpawnEndOnTheGroundInsideTheWorld) {
  for (int selected : {0, 2}) {
    SCOPED_TRACE(selected);
    Open(selected);
    Play("key up down\nwait 70\nkey up up\nwait 3\n");
    const engine::Vec3 at = Car().gameObject().position();
    EXPECT_GT(at.y, -0.5f);
    EXPECT_LT(at.y, 3);
    EXPECT_LT(std::fabs(at.x), scenes::city::kWorldEdge);
    EXPECT_LT(std::fabs(at.z), scenes::city::kWorldEdge);
    EXPECT_GT(Car().gameObject().up().y, 0.9f) << "on its wheels";
  }
}

}  // namespace
