// Ray wheels under a car body: settling on the springs, the suspension shop raising the
// car, driving, braking, steering, a loose rear that slides, and the wheel models' pose.
//
//   Car     1200 kg body, a 1.8 x 0.5 x 4 box; four wheels at the box's bottom corners
//   Ground  a static box 400 m wide, its top at y = 0
#include "engine/physics/wheel_collider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/random.h"
#include "engine_fixture.h"

namespace engine {
namespace {
using fixture::EngineFixture;
using fixture::kPhysicsFrame;

// Puts a four-wheeled car on flat ground, steps the physics and compares the result with spring
// and rolling sums worked by hand, or with bounds wide enough for tyre slip. A test builds a
// CarRun, usually lets the car drop and settle, sets wheel inputs, runs frames and then reads the
// body and wheels. Inputs stay on the wheels until written again, so one Drive call covers all the
// seconds that follow it.
constexpr int kStepsPerSecond = 50;
constexpr float kMass = 1200;
// The order is relied on throughout: indices 0 and 1 are the front axle, 2 and 3 the rear, and odd
// ones are on the right.
const char* const kWheelNames[] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight"};

void BuildGround(Scene& s) {
  auto& ground = s.CreateObject("Ground");
  auto& box = ground.AddComponent<BoxCollider>();
  box.size = {400, 1, 400};
  // Half the box's height below the origin puts the road at zero, so a hub or contact height is
  // also its height above the road.
  box.center = {0, -0.5f, 0};
}

GameObject& BuildCar(Scene& s, Vec3 at) {
  auto& car = s.CreateObject("Car");
  car.SetPosition(at);
  auto& body = car.AddComponent<Rigidbody>();
  body.mass = kMass;
  // Below the middle of the box, which makes the car lean and pitch less when it turns or brakes.
  body.centerOfMass = {0, -0.2f, 0};
  car.AddComponent<BoxCollider>().size = {1.8f, 0.5f, 4};
  for (int i = 0; i < 4; ++i) {
    auto& w = s.CreateObject(kWheelNames[i], &car);
    // The height of -0.25 is half the 0.5 m box, so each wheel is attached at the level of the
    // car's underside.
    w.SetLocalPosition({i % 2 ? 0.8f : -0.8f, -0.25f, i < 2 ? 1.3f : -1.3f});
    w.AddComponent<WheelCollider>();
  }
  return car;
}

struct CarRun {
  // The car starts about half a metre above its resting height of 0.666 m, so tests that need it
  // on its springs must first run some time.
  CarRun() {
    f.Start([](Scene& s) {
      BuildGround(s);
      BuildCar(s, {0, 1.2f, 0});
    });
  }
  WheelCollider& Wheel(int i) { return *f.Object(kWheelNames[i]).GetComponent<WheelCollider>(); }
  GameObject& car() { return f.Object("Car"); }
  Rigidbody& body() { return *car().GetComponent<Rigidbody>(); }
  // One frame per physics step, so 1.5 s becomes 75 frames. A fraction of a step is cut off.
  void Seconds(float s) { f.Frames(static_cast<int>(s * kStepsPerSecond), kPhysicsFrame); }
  // Torque goes to the rear wheels, steering to the front and brakes to all four. The others are
  // written as zero so that nothing from an earlier call lingers.
  void Drive(float torque, float brake, float steer) {
    for (int i = 0; i < 4; ++i) {
      Wheel(i).motorTorque = i >= 2 ? torque : 0;
      Wheel(i).brakeTorque = brake;
      Wheel(i).steerAngle = i < 2 ? steer : 0;
    }
  }
  // How far the car's travel points away from its nose, degrees (positive: to the right).
  float SlipAngle() {
    // Only the parts of the velocity along the nose and to the side count: 10 m/s ahead with 10
    // m/s to the right gives 45 degrees. Near standstill the direction means little, so use it on
    // a moving car.
    Vec3 v = body().velocity();
    Vec3 fwd = car().forward(), right = car().right();
    return std::atan2(Dot(v, right), Dot(v, fwd)) * 180 / 3.14159265f;
  }
  EngineFixture f;
};

// Where the body rests on springs of `spring` N/m, as the wheels' defaults set them.
float RestHeight(float suspensionDistance, float spring = 35000) {
  // How far the hub hangs below its mounting: half the travel, less the sag under a quarter of the
  // weight. With 0.3 m of travel that is 0.15 - 2943 / 35000, about 0.066 m.
  float rest = suspensionDistance * 0.5f - kMass * 9.81f / 4 / spring;
  // From the road up: wheel radius, hub to mounting, then mounting to the body's origin. For the
  // default travel this comes to about 0.666 m.
  return 0.35f + rest + 0.25f;
}

TEST(Wheels, ACarSettlesOnItsSuspension) {
  CarRun run;
  run.Seconds(3);
  // Takes the radius and mounting height out again to leave the hub's droop, 0.066 m. The expected
  // compression is then 1 - 0.066 / 0.3, about 0.78.
  float travel = RestHeight(0.3f) - 0.35f - 0.25f;
  EXPECT_NEAR(run.car().position().y, RestHeight(0.3f), 0.01f);
  EXPECT_LT(run.body().speed(), 0.02f);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(kWheelNames[i]);
    WheelCollider& w = run.Wheel(i);
    EXPECT_TRUE(w.isGrounded());
    EXPECT_NEAR(w.compression(), 1 - travel / 0.3f, 0.03f);
    EXPECT_GT(w.compression(), 0);
    EXPECT_LT(w.compression(), 1);
    EXPECT_EQ(w.attachedRigidbody(), &run.body());
    WheelHit hit;
    ASSERT_TRUE(w.GetGroundHit(hit));
    EXPECT_NEAR(hit.point.y, 0, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    // The allowance is 2% of the whole weight, about 235 N around the expected 2943 N.
    EXPECT_NEAR(hit.force, kMass * 9.81f / 4, kMass * 9.81f * 0.02f) << "a quarter of the car's weight";
    EXPECT_EQ(hit.collider, run.f.Object("Ground").GetComponent<Collider>());
    Vec3 hub;
    Quat turn;
    w.GetWorldPose(hub, turn);
    EXPECT_NEAR(hub.y, 0.35f, 0.01f) << "the hub is a radius above the road";
    Fields fields;
    w.Describe(fields);
    ASSERT_NE(fields.Find("compression"), nullptr);
    // std::get throws if the field holds another type, so this also pins the value as a double.
    EXPECT_NEAR(std::get<double>(fields.Find("compression")->value), w.compression(), 1e-6);
    EXPECT_EQ(std::get<bool>(fields.Find("grounded")->value), true);
  }
}

TEST(Wheels, TheSuspensionShopRaisesAndLowersTheCar) {
  // One car goes through all three settings in turn, each starting from the height the last one
  // left. The expected heights are about 0.616, 0.766 and 0.666 m, far enough apart for the 0.01 m
  // tolerance to tell them from one another.
  const float distances[] = {0.2f, 0.5f, 0.3f};
  CarRun run;
  run.Seconds(4);
  ASSERT_TRUE(run.body().IsSleeping()) << "a car left standing falls asleep; a change of springs wakes it";
  for (float d : distances) {
    SCOPED_TRACE(d);
    for (int i = 0; i < 4; ++i) run.Wheel(i).suspensionDistance = d;
    run.Seconds(2);
    EXPECT_NEAR(run.car().position().y, RestHeight(d), 0.01f);
  }
}

TEST(Wheels, InTheAirTheWheelsHangOutAndReportNoGround) {
  CarRun run;
  // At 10 m the road is far out of the wheels' reach. One step is enough, and the hub is later
  // measured against its own wheel object, so the small fall during that step does not matter.
  run.car().GetComponent<Rigidbody>()->Teleport({0, 10, 0}, {});
  run.f.Frames(1, kPhysicsFrame);
  WheelCollider& w = run.Wheel(0);
  EXPECT_FALSE(w.isGrounded());
  EXPECT_EQ(w.compression(), 0);
  WheelHit hit;
  hit.force = -1;
  EXPECT_FALSE(w.GetGroundHit(hit));
  EXPECT_EQ(hit.force, -1) << "left untouched";
  Vec3 hub;
  Quat turn;
  w.GetWorldPose(hub, turn);
  EXPECT_NEAR(hub.y, w.gameObject().position().y - 0.3f, 1e-3f) << "hanging the full travel";
}

TEST(Wheels, DriveBrakeAndSteer) {
  CarRun run;
  run.Seconds(1);
  run.Drive(600, 0, 0);
  run.Seconds(4);
  float speed = Dot(run.body().velocity(), run.car().forward());
  EXPECT_GT(speed, 5) << "rear-wheel drive pushes it forward";
  EXPECT_NEAR(run.car().position().x, 0, 0.05f) << "straight ahead";
  EXPECT_GT(run.Wheel(2).rpm(), 0);
  // Rolling without slip turns the wheel at speed / radius radians per second; 5 m/s would be
  // about 136 rpm. The margin of 20 leaves room for the slip of a driven tyre.
  EXPECT_NEAR(run.Wheel(2).rpm(), speed / 0.35f * 60 / (2 * 3.14159265f), 20) << "rolling with the road";
  EXPECT_NEAR(run.Wheel(0).rpm(), run.Wheel(2).rpm(), 20) << "front wheels roll too";

  // Steering right turns the nose right (towards +x while heading +z).
  run.Drive(300, 0, 15);
  run.Seconds(1.5f);
  EXPECT_GT(run.car().position().x, 0.5f);
  // Euler angles come back in [0, 360), so a turn to the left would read as more than 180. The
  // upper bound is what rules it out.
  float yaw = run.car().rotation().EulerAngles().y;
  EXPECT_GT(yaw, 5);
  EXPECT_LT(yaw, 180);

  run.Drive(0, 3000, 0);
  run.Seconds(4);
  EXPECT_LT(run.body().speed(), 0.1f) << "the brakes stop it";
  // Distance over a second is a stricter check than speed: creeping at 0.09 m/s would pass the
  // speed limit above but move the car 0.09 m.
  float stoppedZ = run.car().position().z;
  run.Seconds(1);
  EXPECT_NEAR(run.car().position().z, stoppedZ, 0.02f) << "and hold it";
  EXPECT_NEAR(run.Wheel(2).rpm(), 0, 1);
}

TEST(Wheels, ALooseRearSlidesOutInATurnWhereAGrippyOneDoesNot) {
  auto turnAngle = [](float rearGrip) {
    CarRun run;
    run.Seconds(1);
    run.Wheel(2).sidewaysFriction = run.Wheel(3).sidewaysFriction = rearGrip;
    // Sets the speed directly so that both cars enter the turn equally fast, whatever their rear
    // grip.
    run.body().SetVelocity(run.car().forward() * 14.0f);
    float worst = 0;
    run.Drive(900, 0, 25);
    for (int i = 0; i < 2 * kStepsPerSecond; ++i) {
      run.f.Frames(1, kPhysicsFrame);
      // The peak is kept because a slide can build up and recover before the two seconds end, and
      // the sign is dropped because the tail may swing either way.
      worst = std::max(worst, std::fabs(run.SlipAngle()));
    }
    WheelHit hit;
    // At least one rear wheel must end on the road, so that a car that has rolled over or taken
    // off does not pass for a slide.
    EXPECT_TRUE(run.Wheel(2).GetGroundHit(hit) || run.Wheel(3).GetGroundHit(hit));
    return worst;
  };
  float grippy = turnAngle(1.0f);
  float loose = turnAngle(0.3f);
  EXPECT_LT(grippy, 8) << "a grippy car follows its nose";
  EXPECT_GT(loose, 15) << "a loose rear swings the tail out";
}

// A driver who picks throttle, brake and steering at random every few steps.
std::vector<float> RandomDrive(uint64_t seed) {
  CarRun run;
  // Seeded before the first draw, so the whole drive follows from the seed.
  run.f.engine.random().Seed(seed);
  for (int step = 0; step < 8 * kStepsPerSecond; ++step) {
    Random& r = run.f.engine.random();
    if (step % 10 == 0) run.Drive(r.Range(-200.0f, 900.0f), r.Value() < 0.2f ? 1500.0f : 0.0f, r.Range(-30.0f, 30.0f));
    // Every third frame lasts 1/60 s instead of a physics step, so frames and steps fall out of
    // line and the time carried between frames has to repeat exactly as well.
    run.f.Frames(1, step % 3 ? kPhysicsFrame : 1.0 / 60);
  }
  Vec3 p = run.car().position();
  Quat q = run.car().rotation();
  return {p.x, p.y, p.z, q.x, q.y, q.z, q.w, run.Wheel(2).rpm(), run.Wheel(0).compression()};
}

TEST(Wheels, TheSameInputsDriveTheSameWay) {
  std::vector<float> first = RandomDrive(5);
  // Compared bit for bit, without tolerance: the slightest difference between two engines in one
  // process would grow over 400 frames. The other seed shows that the result does depend on the
  // inputs.
  EXPECT_EQ(RandomDrive(5), first);
  EXPECT_NE(RandomDrive(6), first);
  // Height is left out, so the drop onto the springs does not count as driving.
  EXPECT_GT((Vec3{first[0], 0, first[2]}).Length(), 2) << "the car went somewhere";
}

}  // namespace
}  // namespace engine
