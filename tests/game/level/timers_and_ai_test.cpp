// The drift and ramp timers (counting, holding, paying whole coins, the breakdown, the
// time format) and the AI driver (start delay, nodes, throttle, steering, recovery).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/rigidbody.h"
#include "game/level/ai_vehicle.h"
#include "game/level/delta_r.h"
#include "game/level/delta_s.h"
#include "game/save/coins.h"
#include "game/save/scrambled_prefs.h"
#include "kits/ai/drive_control.h"
#include "../../kits/vehicle/vehicle_fixture.h"

namespace {

using namespace testing_support;

// Minutes are not capped at two digits: 6000 s gives 100. Milliseconds are rounded after the
// seconds are split off and do not carry, so 0.9996 s, which is 999.6 ms, reads 00:00:1000.
// Rounding matters for 59.001 too: as a 32-bit float it lies slightly below, and cutting off the
// fraction would give 000.
TEST(FormatTime, MinutesSecondsAndRoundedMilliseconds) {
  const struct {
    float seconds;
    const char* text;
  } cases[] = {{0, "00:00:000"},       {75.25f, "01:15:250"},    {3599.5f, "59:59:500"},
               {6000, "100:00:000"},   {0.9996f, "00:00:1000"},  {59.001f, "00:59:001"}};
  for (const auto& c : cases) EXPECT_EQ(game::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST(RunResultText, TheRunsTimeAndItsCoinsInWords) {
  const struct {
    float seconds;
    int coins;
    const char* text;
  } cases[] = {{1.5f, 1, "1.50 s   +1 coin"}, {3.049f, 2, "3.05 s   +2 coins"}, {0.4f, 0, "0.40 s   +0 coins"},
               {75.25f, 75, "75.25 s   +75 coins"}};
  for (const auto& c : cases) EXPECT_EQ(game::RunResultText(c.seconds, c.coins), c.text) << c.seconds;
}

// A timer whose trick is whatever the test says this frame.
class ScriptedTimer : public game::TrickTimer {
 public:
  using Step = TrickTimer::Step;
  Step next = Step::End;

 protected:
  Step Judge() override { return next; }
};

struct TimerRig {
  GameFixture f;
  ScriptedTimer* timer = nullptr;
  game::ScrambledPrefs* prefs = nullptr;
  TimerRig() {
    f.Start([&](engine::Scene& s) {
      prefs = &s.CreateObject("Save").AddComponent<game::ScrambledPrefs>();
      auto& canvas = MakeTestCanvas(s, "Panel");
      timer = &canvas.AddComponent<ScriptedTimer>();
      timer->prefs = prefs;
      timer->TR = &s.CreateObject("TR", &canvas).AddComponent<engine::Text>();
      timer->GS = &s.CreateObject("GS", &canvas).AddComponent<engine::Text>();
      timer->Breakdown = &s.CreateObject("Breakdown", &canvas).AddComponent<engine::Text>();
    });
    f.SetScrambled("REKT", "2000");
  }
  int Coins() { return std::stoi(f.GetScrambled("REKT")); }
  // Payment comes when the run ends, so the counted frames are followed by one more frame with
  // End. next is left at End, which keeps the timer idle until the next run.
  void Run(int frames, double dt = 1.0 / 60) {
    timer->next = ScriptedTimer::Step::Count;
    f.Frames(frames, dt);
    timer->next = ScriptedTimer::Step::End;
    f.Frames(1, dt);
  }
};

TEST(TrickTimer, PaysTheWholeCoinsOfARunWhenItEndsAndDropsTheFraction) {
  // At full speed the first whole coin comes with frame 30; at a time scale of 0.2 it takes 81
  // frames. The cases 29 and 30, and 80 and 81, sit on the two sides of those borders. -1 marks
  // the case whose pay is worked out in the loop.
  const struct {
    const char* name;
    float scale;
    int frames;
    int paid;
  } cases[] = {{"45 frames", 1, 45, 1}, {"30 frames", 1, 30, 1}, {"29 frames", 1, 29, 0},
               {"slow motion 80", 0.2f, 80, 0}, {"slow motion 81", 0.2f, 81, 1}, {"90 frames", 1, 90, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TimerRig rig;
    rig.f.engine.time().timeScale = c.scale;
    rig.Run(c.frames);
    int paid = c.paid;
    if (paid < 0) {  // the 32-bit sum of the frames' earnings, truncated
      float sum = 0;
      // Added frame by frame like the timer's own sum, so both round alike. Ninety frames come to
      // about 3 coins, where a single multiplication could land on the other side of the whole
      // number and truncate to a different pay.
      for (int i = 0; i < c.frames; ++i) sum += game::kEarningPerFrame;
      paid = static_cast<int>(sum);
    }
    EXPECT_EQ(rig.Coins(), 2000 + paid);
    EXPECT_EQ(rig.timer->VG, 0);
    EXPECT_EQ(rig.timer->Timer, 0);
    EXPECT_EQ(rig.timer->TR->text, "00:00:000");
    EXPECT_EQ(rig.timer->GS->text, std::to_string(static_cast<int>(rig.timer->SC)));
    EXPECT_TRUE(rig.timer->Breakdown->gameObject().activeSelf());
    // The run's time and its coins, as a player reads them: nothing about frames or fractions.
    // Appended, not "literal" + string: GCC 12 at -O3 warns of an overlapping copy there.
    const std::string coins = paid == 1 ? "+1 coin" : std::string("+").append(std::to_string(paid)).append(" coins");
    // The shown time is game time: 81 frames at a scale of 0.2 are 81 / 60 * 0.2 = 0.27 s.
    EXPECT_EQ(rig.timer->Breakdown->text, game::RunResultText(c.frames / 60.0f * c.scale, paid));
    EXPECT_NE(rig.timer->Breakdown->text.find("   " + coins), std::string::npos) << rig.timer->Breakdown->text;
    EXPECT_EQ(rig.timer->Breakdown->text.find("frame"), std::string::npos);
  }
}

TEST(TrickTimer, AHeldRunKeepsItsTimeTheScoreOnlyGrowsAndTheBreakdownFades) {
  TimerRig rig;
  rig.timer->next = ScriptedTimer::Step::Count;
  // The run is split as 20 counted frames, 50 held and 25 counted. The hold must neither add time
  // nor end the run: 45 frames earn one coin, while 20 and 25 paid apart would each fall short of
  // the 30 that the first coin takes.
  rig.f.Frames(20);
  const float time = rig.timer->Timer;
  rig.timer->next = ScriptedTimer::Step::Hold;
  rig.f.Frames(50);
  EXPECT_EQ(rig.timer->Timer, time);
  EXPECT_EQ(rig.Coins(), 2000);
  rig.timer->next = ScriptedTimer::Step::Count;
  rig.f.Frames(25);  // 45 counted frames in one run
  rig.timer->next = ScriptedTimer::Step::End;
  rig.f.Frames(1);
  EXPECT_EQ(rig.Coins(), 2001);
  EXPECT_EQ(rig.timer->GS->text, "1");
  // A second run of 45 frames earns about 1.5 coins again and pays 1. The balance has then lost
  // two fractions and has grown by 2 coins, while the score has kept them and is near 3.
  rig.Run(45);
  EXPECT_EQ(rig.Coins(), 2002);
  EXPECT_EQ(rig.timer->GS->text, std::to_string(static_cast<int>(rig.timer->SC)));
  EXPECT_GT(rig.timer->SC, 2.9f) << "the score keeps every fraction";
  rig.f.Seconds(game::kBreakdownSeconds + 0.1);
  EXPECT_FALSE(rig.timer->Breakdown->gameObject().activeSelf());
  // A balance that does not parse is not overwritten; the run waits to be paid.
  rig.f.SetScrambled("REKT", "1,000");
  rig.Run(40);
  EXPECT_EQ(rig.f.GetScrambled("REKT"), "1,000");
  EXPECT_GT(rig.timer->VG, 1);
}

struct CarRig {
  GameFixture f;
  vehicle::CarController* car = nullptr;
  game::DeltaS* drift = nullptr;
  game::DeltaR* ramp = nullptr;
  // height is where the car is let go: 6 m gives a real fall, 0.05 m sets it nearly on its wheels.
  // Both timers run on the same car and balance, so a test of one can also see that the other
  // stays quiet.
  explicit CarRig(float height) {
    f.Start([&](engine::Scene& s) {
      MakeFlatGround(s, 400);
      auto& prefs = s.CreateObject("Save").AddComponent<game::ScrambledPrefs>();
      car = &MakeTestCar(s, "Hatch", {0, height, 0}, "_PLAYER");
      drift = &s.CreateObject("DriftScore").AddComponent<game::DeltaS>();
      ramp = &s.CreateObject("RampScore").AddComponent<game::DeltaR>();
      drift->prefs = ramp->prefs = &prefs;
    });
  }
};

TEST(DeltaR, CountsOnlyWhileEveryWheelIsOffTheGroundAndPaysOnLanding) {
  CarRig rig(6);  // dropped from 6 m: about 1.1 s in the air
  rig.f.SetScrambled("REKT", "100");
  Steps(rig.f, 30);
  EXPECT_GT(rig.ramp->framesCounted(), 25);
  EXPECT_GT(rig.ramp->Timer, 0.5f);
  EXPECT_NE(rig.ramp->Whell.get(), nullptr);
  Steps(rig.f, 400);
  EXPECT_EQ(rig.ramp->Timer, 0) << "landed";
  EXPECT_GE(std::stoi(rig.f.GetScrambled("REKT")), 101);
  EXPECT_EQ(rig.drift->SC, 0) << "falling is no drift";

  CarRig standing(0.05f);
  Steps(standing.f, 5);
  // The small drop at the start may count for a moment, so the score is taken as a baseline after
  // five steps instead of being compared with 0.
  const float settled = standing.ramp->SC;
  Steps(standing.f, 120);
  EXPECT_EQ(standing.ramp->SC, settled) << "on its wheels nothing counts";
}

TEST(DeltaS, CountsASlideAndPaysWhenItEnds) {
  CarRig rig(0.05f);
  rig.f.SetScrambled("REKT", "0");
  Steps(rig.f, 50);
  // Sliding sideways at speed: the rear axle slips, the car drifts until it has slowed.
  rig.car->body->SetVelocity({12, 0, 4});
  int counted = 0;
  // Stepped one at a time because the slide both starts and ends inside these 200 steps; the timer
  // is back at 0 afterwards, so only a look in between shows that it ran.
  for (int i = 0; i < 200; ++i) {
    Steps(rig.f, 1);
    if (rig.drift->Timer > 0) ++counted;
  }
  EXPECT_GT(counted, 0);
  EXPECT_FALSE(rig.car->drifting());
  EXPECT_EQ(rig.drift->Timer, 0);
  EXPECT_EQ(std::stoi(rig.f.GetScrambled("REKT")), static_cast<int>(rig.drift->SC + 1e-4f) - 0 * counted);
}

// A straight road of nodes along +Z, 20 m apart from the car's place; node 3 brakes.
struct RoadRig {
  GameFixture f;
  game::AIVehicle* ai = nullptr;
  ai::DriveControl* drive = nullptr;
  std::vector<ai::PathNode*> nodes;
  RoadRig() {
    f.Start([&](engine::Scene& s) {
      MakeFlatGround(s, 1000);
      for (int i = 0; i < 12; ++i) {
        auto& o = s.CreateObject("Node" + std::to_string(i));
        o.SetLocalPosition({0, 0, 20.0f * i});
        nodes.push_back(&o.AddComponent<ai::PathNode>());
      }
      for (int i = 0; i < 12; ++i) {
        // The last node's nextNode stays unset, which is where the road ends. At the other end
        // node 0 is its own previousNode, so that link is set on every node.
        if (i < 11) nodes[i]->nextNode = nodes[i + 1];  // the road ends at the last node
        nodes[i]->previousNode = nodes[i > 0 ? i - 1 : 0];
      }
      nodes[3]->nodeSetting.brake = true;
      auto& car = MakeTestCar(s, "Hatch", {0, 0.05f, 0});
      drive = &car.gameObject().AddComponent<ai::DriveControl>();
      auto& front = s.CreateObject("Front", &car.gameObject());
      front.SetLocalPosition({0, 0.5f, 2.2f});
      ai = &car.gameObject().AddComponent<game::AIVehicle>();
      ai->frontPoint = &front;
      ai->FollowFrom(*nodes[0]);
    });
  }
};

TEST(AIVehicle, WaitsFiveAndAHalfSecondsThenFollowsTheNodes) {
  RoadRig rig;
  EXPECT_EQ(rig.ai->currentNode.get(), rig.nodes[0]);
  rig.f.Seconds(5.4);
  EXPECT_FALSE(rig.ai->CanGo);
  EXPECT_EQ(rig.ai->AIAccel, 0);
  EXPECT_EQ(rig.ai->AISteer, 0);
  EXPECT_EQ(rig.drive->AIAccel, 0);
  rig.f.Seconds(0.2);
  EXPECT_TRUE(rig.ai->CanGo);
  EXPECT_FLOAT_EQ(rig.ai->AIAccel, game::kAIGentleThrottle);
  DriveSeconds(rig.f, 20);
  EXPECT_EQ(rig.ai->recoveries(), 0);
  const std::string next = rig.ai->nextNode->gameObject().name();
  EXPECT_NE(next, "Node0");
  EXPECT_NE(next, "Node1") << "it has driven on down the road";
  EXPECT_EQ(rig.ai->wrongNode.get(), rig.ai->currentNode.get()) << "the last node reached is where it recovers";
  EXPECT_LT(std::fabs(rig.ai->gameObject().position().x), 1.5f) << "keeps to the line of nodes";
}

TEST(AIVehicle, BrakesOnlyWhenFastSteeringAtABrakingNode) {
  // Braking needs all three at once: a braking node, a steer that is not 0 and enough speed, with
  // the limit between 70 and 72 km/h. The brake is as strong as the steer, whichever side it is
  // on: -0.5 gives -0.5. In the other cases the throttle stays at 0.2.
  const struct {
    float steer, speedKmh;
    bool brakingNode;
    float accel;  // -1: minus |steer|
  } cases[] = {{0.3f, 70.0f, true, 0.2f}, {0.3f, 72.0f, true, -1}, {0, 90, true, 0.2f},
               {-0.5f, 90, true, -1},     {0.3f, 90, false, 0.2f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.speedKmh) + (c.brakingNode ? " braking node" : ""));
    RoadRig rig;
    rig.f.Seconds(5.6);
    auto* body = rig.ai->gameObject().GetComponent<engine::Rigidbody>();
    body->Teleport(rig.nodes[3]->gameObject().position() + engine::Vec3{0, 0.05f, 0}, {});
    rig.ai->currentNode = rig.nodes[3];
    rig.ai->nextNode = rig.nodes[4];
    rig.nodes[3]->nodeSetting.brake = c.brakingNode;
    rig.ai->goNextNode = false;
    rig.ai->AISteer = c.steer;
    body->SetVelocity({0, 0, c.speedKmh / 3.6f});
    Steps(rig.f, 1);  // the car measures its speed
    // The step above also runs the driver, which may have changed the steer, so it is set again.
    // The direct call then works from exactly this value and the result can be compared with
    // -|steer|.
    rig.ai->AISteer = c.steer;
    rig.ai->AICarControl();
    EXPECT_FLOAT_EQ(rig.ai->AIAccel, c.accel < 0 ? -std::fabs(c.steer) : c.accel);
  }
}

TEST(AIVehicle, SteersByTheClampedBearingWithSmoothing) {
  RoadRig rig;
  rig.f.Seconds(5.6);
  // A node square to the car's right: 90 degrees, clamped to 65.
  auto& side = rig.f.scene().CreateObject("Side");
  side.SetPosition(rig.ai->gameObject().position() + engine::Vec3{10, 0, 0});
  auto& node = side.AddComponent<ai::PathNode>();
  rig.ai->nextNode = &node;
  rig.ai->currentNode = &node;
  rig.ai->AISteer = 0;
  rig.ai->AICarControl();
  EXPECT_FLOAT_EQ(rig.ai->targetAngle, 65);
  // The target is 65 / 60, about 1.083. The factor 7/27 is the smooth step t*t*(3 - 2t) at t =
  // 1/3, so a single call takes the steer from 0 to about 0.281, not straight to the target.
  EXPECT_NEAR(rig.ai->AISteer, 65.0f / 60 * 7 / 27, 1e-4f);
  EXPECT_FLOAT_EQ(game::SmoothStep(0, 1, 2), 1);
  EXPECT_FLOAT_EQ(game::SmoothStep(0, 1, 0.5f), 0.5f);
}

TEST(AIVehicle, ACarPushedOffItsPathIsPutBackOnItsRecoveryNodeAtRest) {
  RoadRig rig;
  rig.f.Seconds(5.6);
  DriveSeconds(rig.f, 8);
  ai::PathNode* recovery = rig.ai->wrongNode.get();
  ASSERT_NE(recovery, nullptr);
  auto* body = rig.ai->gameObject().GetComponent<engine::Rigidbody>();
  // Its z is kept and it is turned to face +X, so the checks on x and on forward().z fail unless
  // the recovery both moves and turns the car.
  body->Teleport({60, 0.5f, rig.ai->gameObject().position().z}, engine::Quat::Euler({0, 90, 0}));  // shoved aside
  rig.f.Frames(1);
  EXPECT_EQ(rig.ai->recoveries(), 1);
  const engine::Vec3 at = rig.ai->gameObject().position(), node = recovery->gameObject().position();
  EXPECT_NEAR(at.x, node.x, 0.05f);
  EXPECT_NEAR(at.y, node.y + 1, 0.05f);
  EXPECT_NEAR(at.z, node.z, 0.05f);
  EXPECT_NEAR(rig.ai->gameObject().forward().z, 1, 0.01f) << "facing the node's way";
  EXPECT_LT(body->velocity().Length(), 0.01f);
  DriveSeconds(rig.f, 10);
  EXPECT_EQ(rig.ai->recoveries(), 1) << "back on the road it drives on";
}

}  // namespace
