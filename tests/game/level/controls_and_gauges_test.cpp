// The cabin's steering wheel, the horn, the drift button and the trucks' needles.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "game/level/drift_manager.h"
#include "game/level/hand_controller.h"
#include "game/level/horn.h"
#include "game/level/truck_gauges.h"
#include "kits/vehicle/vehicle_scene_manager.h"
#include "../../kits/vehicle/vehicle_fixture.h"

namespace {

using namespace testing_support;

// A turned cabin holding a wheel, with the hands model as the wheel's child. There is no car in
// the scene, so the speed is written straight into the controller's field.
struct WheelRig {
  GameFixture f;
  game::HandController* hands = nullptr;
  engine::GameObject* wheel = nullptr;
  // How the player drives: the kit's default is the keyboard.
  explicit WheelRig(float speed, vehicle::ControllerType type = vehicle::ControllerType::Keyboard,
                    vehicle::MobileController kind = vehicle::MobileController::TouchScreen) {
    // The settings are reached through the engine, so they can be in place before `Start` runs the
    // controller's first frame.
    auto& settings = vehicle::VehicleSettings::Of(f.engine);
    settings.controllerType = type;
    settings.mobileController = kind;
    f.Start([&](engine::Scene& s) {
      auto& cabin = s.CreateObject("Cabin");
      cabin.SetLocalEulerAngles({0, 90, 0});  // the car turned: the wheel still turns about its column
      wheel = &s.CreateObject("SteeringWheel", &cabin);
      wheel->SetLocalEulerAngles({-62, 0, 0});
      auto& handsModel = s.CreateObject("Hands", wheel);
      // Hidden here so that a test can tell that the controller switched the model on.
      handsModel.SetActive(false);
      hands = &cabin.AddComponent<game::HandController>();
      hands->steerWheel = wheel;
      hands->hands = &handsModel;
      hands->speed = speed;
    });
  }
};

// The rows using this all stand at speed 0, where the target is 320 degrees times the axis: an
// axis of 0.5 gives 160.
struct SteerCase {
  const char* name;
  float speed, axis;
  float target;  // degrees the wheel settles at, wobble aside
};

TEST(HandController, FollowsTheKeyboardTowardsTenTimesTheSpeedScaledRangeWithoutOvershoot) {
  const SteerCase cases[] = {
      {"straight at rest", 0, 0, 0},       {"full right at rest", 0, 1, 320},
      {"full left at rest", 0, -1, -320},  {"half right at rest", 0, 0.5f, 160},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WheelRig rig(c.speed);
    EXPECT_TRUE(rig.f.scene().Find("Hands")->activeSelf());
    rig.f.engine.input().SetAxis("Horizontal", c.axis);
    float last = 0;
    // Ten seconds of frames. The two checks inside bound the angle from both sides: not past the
    // target, and not smaller than in the frame before, so the wheel may only creep towards its
    // goal.
    for (int i = 0; i < 600; ++i) {
      rig.f.Frames(1);
      const float angle = rig.hands->steerWheelAngle;
      EXPECT_LE(std::fabs(angle), std::fabs(c.target) + 1e-3f);
      EXPECT_GE(std::fabs(angle), std::fabs(last) - 1e-3f) << "never backs off while following";
      last = angle;
    }
    // The approach is gradual, so 1 percent may remain: 3.2 degrees out of 320. The small constant
    // keeps the straight row from demanding exact equality with 0.
    EXPECT_NEAR(rig.hands->steerWheelAngle, c.target, std::fabs(c.target) * 0.01f + 1e-3f);
    // The wheel turns about its own column in the cabin: its local pose is the rest pose
    // turned about local Y.
    const engine::Quat expected = engine::Quat::Euler({-62, 0, 0}) * engine::Quat::AngleAxis(rig.hands->steerWheelAngle, {0, 1, 0});
    // Directions are compared instead of quaternion components, since a quaternion and its
    // negative are the same rotation. Spinning about local Y leaves up unchanged, so up checks the
    // column's tilt and forward checks the angle.
    const engine::Vec3 up = rig.wheel->localRotation().Rotate({0, 1, 0}), wantUp = expected.Rotate({0, 1, 0});
    const engine::Vec3 fwd = rig.wheel->localRotation().Rotate({0, 0, 1}), wantFwd = expected.Rotate({0, 0, 1});
    EXPECT_NEAR((up - wantUp).Length(), 0, 1e-3f);
    EXPECT_NEAR((fwd - wantFwd).Length(), 0, 1e-3f);
  }
}

TEST(HandController, HighSpeedNarrowsTheRangeAndTheWobbleScalesWithSpeed) {
  WheelRig fast(162);  // 3.6 x 45: the range is the high-speed one
  fast.f.engine.input().SetAxis("Horizontal", 1);
  fast.f.Seconds(10);
  // The limit is 0.4 x 162 = 64.8 degrees. The next check rules out a wobble that never happens.
  EXPECT_LE(std::fabs(fast.hands->steerwheelOffset), 0.4f * 162 + 1e-3f);
  EXPECT_NE(fast.hands->steerwheelOffset, 0);
  // Full lock asks for 10 degrees; the wheel trails a wobble of at most 0.4 x speed.
  EXPECT_LE(std::fabs(fast.hands->steerWheelAngle - 10), 0.4f * 162 + 1e-3f);

  // At rest the limit is 0.4 x 0, so the offset has to be exactly 0 and not merely small.
  WheelRig still(0);
  still.f.Seconds(5);
  EXPECT_EQ(still.hands->steerwheelOffset, 0);
}

TEST(HandController, MobileKindsReadTheOnScreenControlsAndTheJoystickTakesTheFullRange) {
  // No axis is set and no stick exists in the rig, yet the wheel still travels to its full 320
  // degrees.
  WheelRig stick(0, vehicle::ControllerType::Mobile, vehicle::MobileController::Joystick);
  stick.f.Seconds(10);
  EXPECT_NEAR(stick.hands->steerWheelAngle, 320, 3.5f) << "whatever the stick does";

  // The mobile kind defaults to the touch screen. Full right on the keyboard axis would mean 320
  // degrees if it were read.
  WheelRig buttons(0, vehicle::ControllerType::Mobile);  // no on-screen controls in this rig: no steering
  buttons.f.engine.input().SetAxis("Horizontal", 1);
  buttons.f.Seconds(5);
  EXPECT_NEAR(buttons.hands->steerWheelAngle, 0, 1e-3f) << "the keyboard axis is not read on mobile";

  // The custom type also goes to the full range without any input. The 3.5 degrees of tolerance
  // are just above 1 percent of 320.
  WheelRig custom(0, vehicle::ControllerType::Custom);
  custom.f.Seconds(10);
  EXPECT_NEAR(custom.hands->steerWheelAngle, 320, 3.5f);
}

TEST(Horn, SoundsWhileHeldAndStopsTheMomentItIsLetGo) {
  GameFixture f;
  engine::Button* control = nullptr;
  auto clip = std::make_shared<engine::AudioClip>();
  // Three seconds of samples far outlast the few frames stepped here, so silence after the release
  // cannot come from the clip running out.
  clip->samples.assign(44100 * 3, 0.5f);
  f.Start([&](engine::Scene& s) {
    control = &MakeTestButton(s, "HornBTN");
    control->gameObject().AddComponent<engine::AudioSource>();
    control->gameObject().AddComponent<game::Horn>().HornSound = clip;
  });
  auto* source = control->gameObject().GetComponent<engine::AudioSource>();
  auto* widget = control->gameObject().GetComponent<engine::Widget>();
  // The button's rectangle must be laid out before its centre is read; headless frames do that
  // only while a pointer is down.
  f.engine.LayOutUi();
  f.engine.input().SetMousePosition(widget->screenRect.Center());
  // Pressed by hand instead of through `Tap`, which lets go after one frame and could not show a
  // held horn.
  f.engine.input().SetMouseButton(0, true);
  f.Frames(3);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->clip(), clip);
  f.engine.input().SetMouseButton(0, false);
  f.Frames(1);
  EXPECT_FALSE(source->isPlaying()) << "well before the 3 s clip's end";
  // Letting go also takes the clip off the source, beyond stopping it.
  EXPECT_EQ(source->clip(), nullptr);
}

TEST(Horn, SoundsWhileTheHKeyOrTheGamepadsButtonIsHeld) {
  GameFixture f;
  engine::AudioSource* source = nullptr;
  auto clip = std::make_shared<engine::AudioClip>();
  clip->samples.assign(44100 * 3, 0.5f);
  f.Start([&](engine::Scene& s) {
    engine::Button& control = MakeTestButton(s, "HornBTN");
    source = &control.gameObject().AddComponent<engine::AudioSource>();
    control.gameObject().AddComponent<game::Horn>().HornSound = clip;
  });
  // Both keys use the same source. Releasing the first one and checking for silence lets the
  // second start from a quiet horn.
  for (const char* key : {"h", "joy_b"}) {
    SCOPED_TRACE(key);
    f.engine.input().SetKey(key, true);
    f.Frames(2);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip(), clip);
    f.engine.input().SetKey(key, false);
    f.Frames(1);
    EXPECT_FALSE(source->isPlaying());
  }
}

TEST(DriftManager, StartsInRacingAndEachClickSwitchesWithTheButtonsTint) {
  GameFixture f;
  auto& settings = vehicle::VehicleSettings::Of(f.engine);
  // A mode other than racing beforehand, so that finding racing after `Start` proves that the
  // manager set it.
  settings.behaviorType = vehicle::BehaviorType::Fun;
  engine::Button* button = nullptr;
  f.Start([&](engine::Scene& s) {
    button = &MakeTestButton(s, "DriftBTN");
    s.CreateObject("Drift").AddComponent<game::DriftManager>().DriftBTN = button;
  });
  EXPECT_EQ(settings.behaviorType, vehicle::BehaviorType::Racing);
  Tap(f, *button);
  EXPECT_EQ(settings.behaviorType, vehicle::BehaviorType::Drift);
  // Green marks drift mode and white marks racing.
  EXPECT_EQ(button->normalTint, (engine::Color{0, 1, 0, 1}));
  Tap(f, *button);
  EXPECT_EQ(settings.behaviorType, vehicle::BehaviorType::Racing);
  EXPECT_EQ(button->normalTint, (engine::Color{1, 1, 1, 1}));
  // Changed behind the manager's back. Its last click chose racing, so a private on/off flag would
  // now give drift; getting racing shows that the click looks at the current setting.
  settings.behaviorType = vehicle::BehaviorType::Simulator;
  Tap(f, *button);
  EXPECT_EQ(settings.behaviorType, vehicle::BehaviorType::Racing) << "anything but racing becomes racing";
}

// The needle's Z turn: its orientation with the dial's tilt taken back out.
float NeedleZ(const engine::GameObject& needle, float tiltX, float tiltY) {
  const engine::Quat tilt = engine::Quat::Euler({tiltX, tiltY, 0});
  const engine::Vec3 up = (tilt.Inverse() * needle.localRotation()).Rotate({0, 1, 0});
  // Turning up by an angle t about Z gives (-sin t, cos t, 0), and this recovers t in degrees. For
  // a turn of -90, up becomes (1, 0, 0) and atan2(-1, 0) is -90 again. Results wrap at 180, so a
  // turn of -200 would read as 160.
  return std::atan2(-up.x, up.y) * 57.29578f;
}

// One truck and one needle for a given gauge type. The needle has no parent, so its local rotation
// is the whole pose, and the gauge is not handed the car.
template <class Gauge>
struct GaugeRig {
  GameFixture f;
  vehicle::CarController* car = nullptr;
  engine::GameObject* needle = nullptr;
  GaugeRig() {
    f.Start([&](engine::Scene& s) {
      MakeFlatGround(s, 400);
      car = &MakeTestCar(s, "Truck", {0, 0.05f, 0}, "_PLAYER");
      needle = &s.CreateObject("Needle");
      needle->AddComponent<Gauge>();
    });
  }
};

TEST(TruckGauges, EveryNeedleKeepsItsDialTiltAndTurnsOnlyAboutZ) {
  auto check = [](auto rig, float x, float y, bool speed) {
    rig.f.Frames(3);
    rig.f.engine.drawList();  // needles are posed for the picture
    // Taking the dial's tilt out should leave a pure turn about Z, and such a turn keeps the Z
    // axis in place. A z component near 1 therefore means that the tilt is intact.
    const engine::Quat turn = engine::Quat::Euler({x, y, 0}).Inverse() * rig.needle->localRotation();
    const engine::Vec3 z = turn.Rotate({0, 0, 1});
    EXPECT_NEAR(z.z, 1, 1e-4f) << x << " " << y;
    const float value = speed ? rig.car->speed() : rig.car->engineRPM();
    // `template` is needed because the type of `rig` is a template parameter here. The factor
    // comes through the base class that the gauges share.
    const float factor = rig.needle->template GetComponent<game::NeedleGauge>()->dial().factor;
    // Speed dials multiply by their factor and rev dials divide by it.
    EXPECT_NEAR(NeedleZ(*rig.needle, x, y), speed ? value * factor : value / factor, 0.05f);
  };
  // The tilts are written out here instead of read from `dial()`, so a changed entry in the dial
  // table fails the check. The last argument selects speed or revs.
  check(GaugeRig<game::Truck1_S>(), 38.32232f, 0, true);
  check(GaugeRig<game::Truck2_R>(), 25.672f, 1.664f, false);
  check(GaugeRig<game::Truck2_S>(), 25.672f, 1.664f, true);
  check(GaugeRig<game::Truck3_S>(), 25.672f, 1.664f, true);
  check(GaugeRig<game::Truck4_R>(), 14.997f, 0, false);
  check(GaugeRig<game::Truck4_S>(), 14.99991f, 0, true);
  check(GaugeRig<game::Truck5_R>(), 25.672f, 1.664f, false);
  check(GaugeRig<game::Truck5_S>(), 25.672f, 1.664f, true);
  check(GaugeRig<game::Truck6_R>(), 26.38716f, 0, false);
  check(GaugeRig<game::Truck6_S>(), 23.65508f, 0, true);
  check(GaugeRig<game::Truck7_S>(), 25.672f, 1.664f, true);
}

TEST(TruckGauges, NeedlesFollowSpeedAndRevsAndFreezeWhenTheCarIsNotThePlayers) {
  GaugeRig<game::Truck1_S> speed1;
  GaugeRig<game::Truck2_S> speed2;
  GaugeRig<game::Truck2_R> revs;
  auto drive = [](auto& rig) {
    // Under external control the test supplies the inputs itself, and the throttle is set again
    // before each step. Control goes back to the player afterwards, since the needle would
    // otherwise stay frozen.
    rig.car->externalController = true;
    for (int i = 0; i < 150; ++i) {
      rig.car->inputs.throttle = 1;
      Steps(rig.f, 1);
    }
    rig.car->externalController = false;
  };
  drive(speed1);
  drive(speed2);
  drive(revs);
  // One frame under the player's control reads the values as they stand.
  auto read = [](auto& rig, float& value, bool speed) {
    rig.f.Frames(1);
    rig.f.engine.drawList();
    value = speed ? rig.car->speed() : rig.car->engineRPM();
  };
  float v1 = 0, v2 = 0, rpm = 0;
  read(speed1, v1, true);
  read(speed2, v2, true);
  read(revs, rpm, false);
  // Without real speed the needle checks below would pass with everything near 0.
  ASSERT_GT(v1, 5);
  // At three degrees per km/h, 1.5 degrees is the same 0.5 km/h of slack that the next line
  // allows. `NeedleZ` wraps at 180, so the comparison holds only while the truck is below 60 km/h.
  EXPECT_NEAR(NeedleZ(*speed1.needle, 38.32232f, 0), -3 * v1, 1.5f);
  EXPECT_NEAR(NeedleZ(*speed2.needle, 25.672f, 1.664f), -v2, 0.5f);
  EXPECT_NEAR(NeedleZ(*revs.needle, 25.672f, 1.664f), rpm / -28, 0.5f);

  // Not controllable, or driven from outside: the needle keeps its place.
  for (bool external : {false, true}) {
    const engine::Quat before = speed2.needle->localRotation();
    // One flag drives both fields. The first pass takes control away with no outside driver; the
    // second restores control but hands it to an outside driver.
    speed2.car->canControl = external;
    speed2.car->externalController = external;
    // Stopping the truck gives a needle that still followed the speed a reason to swing back to 0.
    speed2.car->body->SetVelocity({0, 0, 0});
    speed2.f.Frames(30);
    speed2.f.engine.drawList();
    const engine::Quat after = speed2.needle->localRotation();
    EXPECT_NEAR(before.x - after.x + before.y - after.y + before.z - after.z + before.w - after.w, 0, 1e-6f);
  }
}

TEST(TruckGauges, TheTableOfDialsIsTheTrucksOwn) {
  // Z for a value: truck 1 three degrees per km/h, the rest one; revs one per 28 rpm.
  EXPECT_FLOAT_EQ(60 * game::Truck1_S().dial().factor, -180);
  EXPECT_FLOAT_EQ(60 * game::Truck2_S().dial().factor, -60);
  // Dividing 5600 by -28 gives -200. The speed dials above multiply instead, by -3 for truck 1 and
  // by -1 for truck 2.
  EXPECT_FLOAT_EQ(5600 / game::Truck6_R().dial().factor, -200);
  EXPECT_TRUE(game::Truck1_S().dial().keepYaw);
  // Truck 4's two dials differ only slightly in tilt, 14.997 against 14.99991 degrees, and must
  // not be merged into one value.
  EXPECT_NE(game::Truck4_R().dial().tiltX, game::Truck4_S().dial().tiltX);
}

}  // namespace
