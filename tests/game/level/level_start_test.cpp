// The level's start: the selected car placed at the spawn point (where it starts), the mode set-up with
// its panels, ramp and traffic, the ramp mode's torque a second after the start, the
// outside and cabin bodies following "InCar", and the traffic preset's road groups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "game/level/car_spawn.h"
#include "game/level/inter_car.h"
#include "game/level/out_car.h"
#include "game/level/race_manager.h"
#include "game/level/spawn_in_level.h"
#include "game/level/traffic_controll_set.h"
#include "game/save/scrambled_prefs.h"
#include "../../kits/vehicle/vehicle_fixture.h"

namespace {

using namespace testing_support;

// Templates that make tagged cars named Car0, Car1, Car2 (car 1 a truck).
std::vector<game::CarTemplate> ThreeCars() {
  std::vector<game::CarTemplate> cars;
  // Nothing is built here: each entry is a function that makes its car when it is called with a
  // scene. The index is captured by value because the loop variable is gone by then.
  for (int i = 0; i < 3; ++i)
    cars.push_back([i](engine::Scene& s) -> engine::GameObject& {
      auto& car = MakeTestCar(s, i == 1 ? "Truck" : "Hatch", {}, "_PLAYER").gameObject();
      car.SetName("Car" + std::to_string(i));
      car.AddComponent<StartProbe>();
      return car;
    });
  return cars;
}

// With stored false the key is left unwritten and selected is not used. expected is the name given
// in ThreeCars, so it stands for the list index that must have been chosen.
struct SpawnCase {
  const char* name;
  bool stored;
  int selected;
  const char* expected;
};

TEST(SpawnInLevel, PlacesTheSelectedCarAtThePointAndClearsTheAdvertFlag) {
  // The list holds indexes 0 to 2. Stored values outside it, -3 below and 3 just past the end,
  // must give Car0, the same car as a missing key; 2 is the highest value that still picks its own
  // car.
  const SpawnCase cases[] = {
      {"absent", false, 0, "Car0"},   {"first", true, 0, "Car0"},    {"truck", true, 1, "Car1"},
      {"last", true, 2, "Car2"},      {"negative", true, -3, "Car0"}, {"past the list", true, 3, "Car0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture f;
    if (c.stored) f.prefs().SetInt("SELECTCARNM_", c.selected);
    f.prefs().SetInt("AD", 1);
    game::SpawnInLevel* spawn = nullptr;
    f.Start([&](engine::Scene& s) {
      MakeFlatGround(s, 200);
      auto& prefs = s.CreateObject("Save").AddComponent<game::ScrambledPrefs>();
      auto& point = s.CreateObject("Point");
      point.SetLocalPosition({12, 0.2f, -30});
      // A yaw of 90 degrees turns a forward of +Z to +X, which is why forward().x must be close to
      // 1 further down. A spawn that copied the position alone would leave it near 0.
      point.SetLocalEulerAngles({0, 90, 0});
      spawn = &s.CreateObject("Spawn").AddComponent<game::SpawnInLevel>();
      spawn->prefs = &prefs;
      spawn->Cars = ThreeCars();
      spawn->point = &point;
    });
    ASSERT_NE(spawn->spawned(), nullptr);
    EXPECT_EQ(spawn->spawned()->name(), c.expected);
    // One tagged object means that the other two templates were not run.
    EXPECT_EQ(f.scene().FindAllWithTag("_PLAYER").size(), 1u);
    const engine::Vec3 at = spawn->spawned()->position();
    EXPECT_NEAR(at.x, 12, 0.05f);
    EXPECT_NEAR(at.z, -30, 0.05f);
    EXPECT_NEAR(spawn->spawned()->forward().x, 1, 0.01f);
    // The car started at the point, its body and wheels with it.
    const StartProbe& probe = *spawn->spawned()->GetComponent<StartProbe>();
    // The probe keeps the place at the moment of the car's own start, so a car made elsewhere and
    // moved to the point afterwards would fail here although its final position is right.
    ASSERT_TRUE(probe.started);
    EXPECT_NEAR(probe.startedAt.x, 12, 0.01f);
    EXPECT_NEAR(probe.startedAt.z, -30, 0.01f);
    EXPECT_EQ(f.prefs().GetInt("AD"), 0);
  }
}

TEST(CarSpawn, ShowsTheSpawnedCarsLogoAndNameAndLeavesTheAdvertFlag) {
  GameFixture f;
  f.prefs().SetInt("SELECTCARNM_", 2);
  f.prefs().SetInt("AD", 1);
  game::CarSpawn* spawn = nullptr;
  // The sprites are all default-made, and shared pointers compare by address, so the check against
  // logos[2] tells which entry was taken and not merely that some sprite was set.
  auto logos = std::vector<std::shared_ptr<engine::Sprite>>{std::make_shared<engine::Sprite>(),
                                                            std::make_shared<engine::Sprite>(),
                                                            std::make_shared<engine::Sprite>()};
  f.Start([&](engine::Scene& s) {
    MakeFlatGround(s, 200);
    auto& canvas = MakeTestCanvas(s, "Screen");
    spawn = &s.CreateObject("Spawn").AddComponent<game::CarSpawn>();
    spawn->CarLogo = &s.CreateObject("Logo", &canvas).AddComponent<engine::Image>();
    spawn->CarName = &s.CreateObject("Name", &canvas).AddComponent<engine::Text>();
    spawn->CarsNameUI = {"zero", "one", "two"};
    spawn->CarsLogo = logos;
    spawn->Cars = ThreeCars();
  });
  EXPECT_EQ(spawn->ID, 2);
  EXPECT_EQ(spawn->CarName->text, "two");
  EXPECT_EQ(spawn->CarLogo->sprite, logos[2]);
  EXPECT_NE(f.scene().Find("Car2"), nullptr);
  spawn->NL(1);
  EXPECT_EQ(spawn->CarName->text, "one");
  spawn->update();
  EXPECT_EQ(spawn->CarName->text, "two");
  EXPECT_EQ(f.prefs().GetInt("AD"), 1);
}

struct ModeCase {
  const char* race;  // nullptr: nothing stored
  bool city, drift, ramp;       // which set-up object is on
  bool driftPanel, rampPanel, khakiRamp, traffic;
  float torqueAfterASecond;     // the car's own torque unless ramp mode
};

TEST(RaceManager, SetsUpEachModeAndEqualisesTheTorqueOnlyInRampMode) {
  const float own = vehicle::HandlingByName("Truck").maxEngineTorque;
  // Mode names must match to the letter: "incity" and "INERTEFA" switch nothing on and leave the
  // torque alone. Just the InErtefa row expects 3000, and just that row has the khaki ramp.
  const ModeCase cases[] = {
      {"InCity", true, false, false, false, false, false, true, own},
      {"InDrift", false, true, false, true, false, false, false, own},
      {"InErtefa", false, false, true, false, true, true, false, 3000},
      {"incity", false, false, false, false, false, false, false, own},
      {"INERTEFA", false, false, false, false, false, false, false, own},
      {"", false, false, false, false, false, false, false, own},
      {nullptr, false, false, false, false, false, false, false, own},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.race ? c.race : "(absent)");
    GameFixture f;
    if (c.race) f.prefs().SetString("RACE", c.race);
    vehicle::CarController* car = nullptr;
    f.Start([&](engine::Scene& s) {
      MakeFlatGround(s, 200);
      car = &MakeTestCar(s, "Truck", {0, 0.1f, 0}, "_PLAYER");
      // Each object begins inactive, so one found active after the start was switched on by the
      // race manager; those that should stay off are checked against the same start.
      auto hidden = [&](const char* name) {
        auto& o = s.CreateObject(name);
        o.SetActive(false);
        return &o;
      };
      auto& race = s.CreateObject("Race").AddComponent<game::RaceManager>();
      race.InCitySpawn = hidden("InCitySpawn");
      race.InDriftSpawn = hidden("InDriftSpawn");
      race.InErtefaSpawn = hidden("InErtefaSpawn");
      race.DriftScore = hidden("DriftScore");
      race.RampScore = hidden("RampScore");
      race.KhakiRamp = hidden("KhakiRamp");
      race.Traffics = {hidden("TrafficA"), hidden("TrafficB")};
    });
    auto on = [&](const char* name) { return f.scene().Find(name)->activeSelf(); };
    EXPECT_EQ(on("InCitySpawn"), c.city);
    EXPECT_EQ(on("InDriftSpawn"), c.drift);
    EXPECT_EQ(on("InErtefaSpawn"), c.ramp);
    EXPECT_EQ(on("DriftScore"), c.driftPanel);
    EXPECT_EQ(on("RampScore"), c.rampPanel);
    EXPECT_EQ(on("KhakiRamp"), c.khakiRamp);
    EXPECT_EQ(on("TrafficA"), c.traffic);
    EXPECT_EQ(on("TrafficB"), c.traffic);
    // 0.9 s and then 0.2 s put one check on either side of the one-second mark, at 0.9 and 1.1 s.
    // In ramp mode the first must still see the truck's own torque.
    f.Seconds(0.9);
    EXPECT_EQ(car->maxEngineTorque, own) << "before the second is up";
    f.Seconds(0.2);
    EXPECT_EQ(car->maxEngineTorque, c.torqueAfterASecond);
  }
}

TEST(RaceManager, RampTorqueWaitsForGameTimeAndSkipsAMissingCar) {
  GameFixture f;
  f.prefs().SetString("RACE", "InErtefa");
  vehicle::CarController* car = nullptr;
  f.Start([&](engine::Scene& s) {
    MakeFlatGround(s, 200);
    car = &MakeTestCar(s, "Hatch", {0, 0.1f, 0}, "_PLAYER");
    // The manager gets none of its set-up objects here, so its start in ramp mode must also cope
    // with those fields being unset.
    s.CreateObject("Race").AddComponent<game::RaceManager>();
  });
  // With the time scale at 0 the frames of the next two seconds add no game time. A delay measured
  // in real time would have run out long before the check.
  f.engine.time().timeScale = 0;
  f.Seconds(2);
  EXPECT_NE(car->maxEngineTorque, 3000) << "paused: no game time has passed";
  f.engine.time().timeScale = 1;
  f.Seconds(1.1);
  EXPECT_EQ(car->maxEngineTorque, 3000);

  GameFixture empty;
  empty.prefs().SetString("RACE", "InErtefa");
  empty.Start([&](engine::Scene& s) { s.CreateObject("Race").AddComponent<game::RaceManager>(); });
  empty.Seconds(1.5);  // no car tagged "_PLAYER": nothing to change, nothing breaks
  SUCCEED();
}

TEST(BodySwitch, OutsideAndCabinFollowTheInCarViewFromTheNextFrame) {
  GameFixture f;
  f.Start([&](engine::Scene& s) {
    for (const char* name : {"Body", "Glass"}) {
      auto& o = s.CreateObject(name);
      o.AddComponent<engine::MeshRenderer>();
      o.AddComponent<game::OutCar>();
    }
    auto& cabin = s.CreateObject("Cabin");
    cabin.AddComponent<engine::MeshRenderer>();
    cabin.AddComponent<game::InterCar>();
  });
  auto drawn = [&](const char* name) { return f.scene().Find(name)->GetComponent<engine::MeshRenderer>()->enabled; };
  // One scene goes through all the steps, so each starts from what the last one left. Step 2
  // follows 0, with the cabin hidden, and therefore needs the cabin switched on again rather than
  // merely left alone.
  struct Step {
    int inCar;
    bool outside, cabin;
  };
  // 0 and 1 are the camera's values; anything else shows both (neither rule hides it).
  for (const Step& step : {Step{0, true, false}, Step{1, false, true}, Step{0, true, false}, Step{2, true, true}}) {
    SCOPED_TRACE(step.inCar);
    f.prefs().SetInt("InCar", step.inCar);
    f.Frames(1);
    f.engine.drawList();  // bodies are shown or hidden for the picture
    EXPECT_EQ(drawn("Body"), step.outside);
    EXPECT_EQ(drawn("Glass"), step.outside);
    EXPECT_EQ(drawn("Cabin"), step.cabin);
  }
}

struct TrafficCase {
  int stored;
  bool road1, road2;  // both start on, as the level has them
};

TEST(TrafficControllSET, SwitchesTheRoadGroupsByThePreset) {
  // Both starting states are needed: from on alone, a group that was switched on and one that was
  // left untouched would look the same.
  for (bool startOn : {true, false}) {
    // startOn in a result column means that the preset must not touch that group. Preset 1 turns
    // both off, 4 turns both on, 2 sets Road1 and 3 sets Road2; from off, preset 2 gives Road1 on
    // and Road2 off. The values 0, 9 and -1 match no preset and change neither.
    const TrafficCase cases[] = {
        {1, false, false}, {2, true, startOn}, {3, startOn, true}, {4, true, true},
        {0, startOn, startOn}, {9, startOn, startOn}, {-1, startOn, startOn},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(c.stored) + (startOn ? " from on" : " from off"));
      GameFixture f;
      f.prefs().SetInt("Traffic", c.stored);
      f.Start([&](engine::Scene& s) {
        auto& road1 = s.CreateObject("Road1");
        auto& road2 = s.CreateObject("Road2");
        road1.SetActive(startOn);
        road2.SetActive(startOn);
        auto& set = s.CreateObject("Set").AddComponent<game::TrafficControllSET>();
        set.Road1 = &road1;
        set.Road2 = &road2;
      });
      EXPECT_EQ(f.scene().Find("Road1")->activeSelf(), c.road1);
      EXPECT_EQ(f.scene().Find("Road2")->activeSelf(), c.road2);
    }
  }
}

}  // namespace
