// Every way the player steers reaches the car: the keyboard axis, a gamepad, and each
// mobile kind's on-screen controls (touch buttons, the wheel, tilting with its neutral,
// the joystick); each kind shows only its own controls.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/widget.h"
#include "kits/vehicle/mobile_controls.h"
#include "kits/vehicle/vehicle_input_manager.h"
#include "kits/vehicle/vehicle_scene_manager.h"
#include "vehicle_fixture.h"

namespace {

using namespace testing_support;
using vehicle::ControllerType;
using vehicle::MobileController;

// The scene owns the widget, so the returned reference lasts no longer than the scene. Every
// control gets an image and a button as well, whichever kind it plays.
engine::Widget& Control(engine::Scene& scene, engine::GameObject& parent, const char* name, engine::Vec2 anchor,
                        engine::Vec2 size) {
  auto& o = scene.CreateObject(name, &parent);
  auto& w = o.AddComponent<engine::Widget>();
  w.Place(anchor, {}, size);
  o.AddComponent<engine::Image>();
  o.AddComponent<engine::Button>();
  return w;
}

// Stretched over its parent, so a control's anchor inside it works as if it were placed on the
// whole canvas. The group is shown and hidden as one.
engine::GameObject& Group(engine::Scene& scene, engine::GameObject& parent, const char* name) {
  auto& g = scene.CreateObject(name, &parent);
  g.AddComponent<engine::Widget>().Stretch();
  return g;
}

class Controls : public ::testing::Test {
 protected:
  // Settings and tilt go in before the scene starts, because the tilt neutral is taken at that
  // moment. inputs, controls and car stay null until this has run.
  void Start(ControllerType type, MobileController kind, float tiltAtStart = 0) {
    auto& s = vehicle::VehicleSettings::Of(f.engine);
    s.controllerType = type;
    s.mobileController = kind;
    f.engine.input().SetAxis("Tilt", tiltAtStart);
    f.Start([this](engine::Scene& scene) {
      auto& canvas = MakeTestCanvas(scene, "Canvas");
      auto& ui = scene.CreateObject("Controls", &canvas);
      ui.AddComponent<engine::Widget>().Stretch();
      ui.SetTag("GetUI");
      controls = &ui.AddComponent<vehicle::MobileControls>();
      auto& pedals = Group(scene, ui, "Pedals");
      controls->pedals = &pedals;
      controls->gasPedal = &Control(scene, pedals, "Gas", {0.9f, 0.8f}, {100, 150});
      controls->brakePedal = &Control(scene, pedals, "Brake", {0.75f, 0.8f}, {100, 150});
      auto& buttons = Group(scene, ui, "SteerButtons");
      controls->steerButtons = &buttons;
      controls->leftButton = &Control(scene, buttons, "Left", {0.1f, 0.8f}, {120, 120});
      controls->rightButton = &Control(scene, buttons, "Right", {0.25f, 0.8f}, {120, 120});
      auto& wheelGroup = Group(scene, ui, "Wheel");
      controls->wheelGroup = &wheelGroup;
      controls->steeringWheel = &Control(scene, wheelGroup, "SteeringWheel", {0.2f, 0.6f}, {240, 240});
      auto& stickGroup = Group(scene, ui, "Stick");
      controls->joystickGroup = &stickGroup;
      controls->joystick = &Control(scene, stickGroup, "Joystick", {0.2f, 0.6f}, {240, 240});
      auto& tilt = Group(scene, ui, "Tilt");
      controls->tiltGroup = &tilt;
      controls->recenterButton =
          Control(scene, tilt, "Recenter", {0.5f, 0.1f}, {200, 80}).gameObject().GetComponent<engine::Button>();
      MakeFlatGround(scene, 400);
      car = &MakeTestCar(scene, "Hatch", {}, "_PLAYER");
    });
    inputs = &vehicle::VehicleSceneManager::Instance(f.scene()).inputs();
  }
  engine::Vec2 Centre(const engine::Ref<engine::Widget>& w) {
    f.engine.LayOutUi();  // headless frames lay out only while a pointer is down
    return w->screenRect.Center();
  }
  // Only sets the touch; the next frame acts on it. Several fingers changed before one Read()
  // therefore count in the same frame.
  void Finger(int id, engine::Vec2 at, engine::TouchPhase phase) { f.engine.input().SetTouch(id, at, phase); }
  // Runs a frame and returns what the car is asked to do in it.
  const vehicle::DriveInputs& Read() {
    f.Frames(1);
    // Check a reading before calling Read() again: the reference may point at a value that the
    // manager rewrites in the next frame.
    return inputs->Current();
  }

  GameFixture f;
  vehicle::MobileControls* controls = nullptr;
  vehicle::CarController* car = nullptr;
  vehicle::VehicleInputManager* inputs = nullptr;
};

TEST(ControllerDefaults, APhoneDrivesByTouchAndADesktopByKeys) {
  GameFixture f;
  auto& settings = vehicle::VehicleSettings::Of(f.engine);
  EXPECT_EQ(settings.controllerType, ControllerType::Keyboard) << "an engine's settings start as a desktop's";
  const struct {
    bool phone;
    ControllerType type;
  } cases[] = {{true, ControllerType::Mobile}, {false, ControllerType::Keyboard}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phone);
    // Set to something other than the expected kind, so the check below proves that Reset wrote
    // it.
    settings.mobileController = MobileController::Joystick;
    settings.Reset(c.phone);
    EXPECT_EQ(settings.controllerType, c.type);
    EXPECT_EQ(settings.mobileController, MobileController::TouchScreen) << "the touch buttons first";
  }
  EXPECT_FALSE(engine::HeadlessPlatform().isPhone());
}

TEST_F(Controls, EachMobileKindShowsOnlyItsOwnControls) {
  struct Case {
    ControllerType type;
    MobileController kind;
    // Expected state of the five groups. The joystick goes without pedals because it works
    // throttle and brake itself; the other three mobile kinds need them.
    bool pedals, buttons, wheel, stick, tilt;
  } cases[] = {
      {ControllerType::Mobile, MobileController::TouchScreen, true, true, false, false, false},
      {ControllerType::Mobile, MobileController::Gyro, true, false, false, false, true},
      {ControllerType::Mobile, MobileController::SteeringWheel, true, false, true, false, false},
      {ControllerType::Mobile, MobileController::Joystick, false, false, false, true, false},
      {ControllerType::Keyboard, MobileController::TouchScreen, false, false, false, false, false},
      {ControllerType::Custom, MobileController::Joystick, false, false, false, false, false},
  };
  // One scene serves all the cases, so they also cover switching kinds while the game runs. The
  // frame after each change lets the controls pick it up.
  Start(ControllerType::Mobile, MobileController::TouchScreen);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind) + 10 * static_cast<int>(c.type));
    vehicle::VehicleSettings::Of(f.engine).controllerType = c.type;
    vehicle::VehicleSettings::Of(f.engine).mobileController = c.kind;
    f.Frames(1);
    EXPECT_EQ(controls->pedals->activeSelf(), c.pedals);
    EXPECT_EQ(controls->steerButtons->activeSelf(), c.buttons);
    EXPECT_EQ(controls->wheelGroup->activeSelf(), c.wheel);
    EXPECT_EQ(controls->joystickGroup->activeSelf(), c.stick);
    EXPECT_EQ(controls->tiltGroup->activeSelf(), c.tilt);
  }
}

TEST_F(Controls, KeyboardAxisAndKeysSteerAndCustomIgnoresThePlayer) {
  Start(ControllerType::Keyboard, MobileController::TouchScreen);
  f.engine.input().SetAxis("Horizontal", -0.5f);
  EXPECT_FLOAT_EQ(Read().steer, -0.5f);
  // The axis is still at -0.5 here, so a reading of 1 shows that the key replaces it and is not
  // added, which would give 0.5.
  f.engine.input().SetKey("d", true);
  EXPECT_FLOAT_EQ(Read().steer, 1) << "a held key beats the axis";
  f.engine.input().SetKey("d", false);
  f.engine.input().SetAxis("Horizontal", 0);
  f.engine.input().SetKey("up", true);
  EXPECT_FLOAT_EQ(Read().throttle, 1);
  f.engine.input().SetKey("space", true);
  EXPECT_TRUE(Read().handbrake);
  // A touch on the gas button counts for nothing while the keyboard is the controller.
  f.engine.input().SetKey("up", false);
  // The finger is not lifted afterwards, so the check of the custom controller runs with both a
  // touch and the up key held.
  Finger(0, Centre(controls->gasPedal), engine::TouchPhase::Began);
  EXPECT_FLOAT_EQ(Read().throttle, 0);
  vehicle::VehicleSettings::Of(f.engine).controllerType = ControllerType::Custom;
  f.engine.input().SetKey("up", true);
  EXPECT_FLOAT_EQ(Read().throttle, 0) << "the custom controller is the game's";

  // And the car steers its front wheels with what it reads.
  vehicle::VehicleSettings::Of(f.engine).controllerType = ControllerType::Keyboard;
  f.engine.input().SetKey("up", false);
  f.engine.input().SetKey("left", true);
  f.Frames(30, engine::Time::kFixedStep);
  EXPECT_LT(car->steerAngle(), -20);
}

TEST_F(Controls, GamepadTriggersAndStickDriveAndTheLastDeviceTouchedWins) {
  Start(ControllerType::Keyboard, MobileController::TouchScreen);
  auto& in = f.engine.input();
  in.SetAxis("Trigger Right", 0.7f);
  in.SetAxis("Stick X", 0.4f);
  const vehicle::DriveInputs& pad = Read();
  EXPECT_FLOAT_EQ(pad.throttle, 0.7f);
  EXPECT_FLOAT_EQ(pad.steer, 0.4f);
  EXPECT_EQ(inputs->owner(), vehicle::InputDevice::Gamepad);
  // The right trigger is still at 0.7 and the stick at 0.4. The new key press moves ownership to
  // the keyboard, and the pad's held values no longer count.
  in.SetKey("left", true);
  const vehicle::DriveInputs& keys = Read();
  EXPECT_FLOAT_EQ(keys.steer, -1);
  EXPECT_FLOAT_EQ(keys.throttle, 0) << "the pad's trigger does not add to the keys";
  // Now the left key is the one still held; what counts is which device changed last, not which is
  // in use.
  in.SetAxis("Trigger Left", 1);
  EXPECT_FLOAT_EQ(Read().brake, 1) << "the pad takes the car back with its brake";
}

TEST_F(Controls, TouchButtonsHoldWithSeveralFingersAtOnce) {
  Start(ControllerType::Mobile, MobileController::TouchScreen);
  Finger(0, Centre(controls->gasPedal), engine::TouchPhase::Began);
  Finger(1, Centre(controls->rightButton), engine::TouchPhase::Began);
  const vehicle::DriveInputs& both = Read();
  EXPECT_FLOAT_EQ(both.throttle, 1);
  EXPECT_FLOAT_EQ(both.steer, 1);
  // One finger lifts and another lands before the next Read(), so a steer of -1 shows that the
  // right button was let go in that same frame.
  Finger(1, Centre(controls->rightButton), engine::TouchPhase::Ended);
  Finger(2, Centre(controls->leftButton), engine::TouchPhase::Began);
  EXPECT_FLOAT_EQ(Read().steer, -1);
  Finger(0, Centre(controls->gasPedal), engine::TouchPhase::Ended);
  Finger(2, Centre(controls->leftButton), engine::TouchPhase::Ended);
  const vehicle::DriveInputs& none = Read();
  EXPECT_TRUE(none.idle()) << "fingers up: the car coasts";
}

TEST_F(Controls, TheWheelTurnsWithTheFingerRoundItsHubAndSpringsBack) {
  Start(ControllerType::Mobile, MobileController::SteeringWheel);
  const engine::Vec2 c = Centre(controls->steeringWheel);
  // 0.4 of the width is 0.8 of the wheel's radius, so the finger stays on the wheel all the way
  // round.
  const float r = controls->steeringWheel->screenRect.width * 0.4f;
  // Grab at the top and drag a quarter turn clockwise, in steps.
  Finger(0, {c.x, c.y - r}, engine::TouchPhase::Began);
  Read();
  // Screen y runs down, so angle 0 is above the hub. At 30 degrees the finger is at x + 0.5 r and
  // y - 0.87 r, at 90 degrees straight to the right. A frame per step lets the wheel follow the
  // finger in small turns.
  for (int deg = 10; deg <= 90; deg += 10) {
    float a = deg / 57.29578f;
    Finger(0, {c.x + r * std::sin(a), c.y - r * std::cos(a)}, engine::TouchPhase::Moved);
    Read();
  }
  EXPECT_NEAR(controls->wheelAngle(), 90, 1);
  EXPECT_NEAR(controls->steeringWheel->rotation, 90, 1) << "the wheel on screen turns as far";
  // Steer is the share of wheelMaxAngle: with a limit of 360, a quarter turn would read 0.25.
  EXPECT_NEAR(Read().steer, 90 / controls->wheelMaxAngle, 0.01f);
  Finger(0, {c.x + r, c.y}, engine::TouchPhase::Ended);
  f.Seconds(1);
  // EXPECT_FLOAT_EQ leaves almost no room around zero, so the wheel has to arrive at straight and
  // not just come near it.
  EXPECT_FLOAT_EQ(controls->wheelAngle(), 0) << "let go, it returns to straight";
  EXPECT_FLOAT_EQ(controls->steeringWheel->rotation, 0);
  EXPECT_FLOAT_EQ(Read().steer, 0);
}

TEST_F(Controls, TiltSteersFromTheNeutralTakenAtTheStartAndTheRecentreButton) {
  Start(ControllerType::Mobile, MobileController::Gyro, 0.2f);
  const float full = vehicle::VehicleSettings::Of(f.engine).tiltFullLock;
  EXPECT_FLOAT_EQ(controls->tiltNeutral(), 0.2f) << "held at a slant when driving starts";
  EXPECT_NEAR(Read().steer, 0, 1e-6) << "that slant is straight ahead";
  // Steer is the distance from the neutral over the full-lock tilt: (0.2 + full / 2 - 0.2) / full
  // = 0.5.
  f.engine.input().SetAxis("Tilt", 0.2f + full / 2);
  EXPECT_NEAR(Read().steer, 0.5f, 1e-5);
  // This is 1.1 below the neutral, which is beyond full lock as long as tiltFullLock is under 1.1.
  f.engine.input().SetAxis("Tilt", -0.9f);
  EXPECT_FLOAT_EQ(Read().steer, -1) << "clamped at full lock";
  // Recentre at a new slant.
  f.engine.input().SetAxis("Tilt", -0.1f);
  // The tilt is set before the tap, since the button takes the neutral from the slant at that
  // time. Against the old neutral of 0.2 this slant would steer left by 0.3 / full.
  Tap(f, *controls->recenterButton);
  EXPECT_FLOAT_EQ(controls->tiltNeutral(), -0.1f);
  EXPECT_NEAR(Read().steer, 0, 1e-6);
}

TEST_F(Controls, TheJoystickSteersAndWorksThePedals) {
  Start(ControllerType::Mobile, MobileController::Joystick);
  const engine::Vec2 c = Centre(controls->joystick);
  const float r = controls->joystick->screenRect.width / 2;
  struct Case {
    // Up is throttle and down is brake. The push {-0.6, -0.8} has length 1 and splits into steer
    // -0.6 and throttle 0.8.
    engine::Vec2 push;  // in radii, screen y down
    float steer, throttle, brake;
  } cases[] = {
      {{0, -1}, 0, 1, 0},
      {{0, 0.5f}, 0, 0, 0.5f},
      {{1, 0}, 1, 0, 0},
      {{-0.6f, -0.8f}, -0.6f, 0.8f, 0},
      {{2.0f, 0}, 0, 0, 0},  // off the stick: not a push
  };
  // Each case uses a new finger id, and the trace prints it as the case's index.
  int id = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(id);
    Finger(id, c + k.push * r, engine::TouchPhase::Began);
    const vehicle::DriveInputs& d = Read();
    EXPECT_NEAR(d.steer, k.steer, 1e-3);
    EXPECT_NEAR(d.throttle, k.throttle, 1e-3);
    EXPECT_NEAR(d.brake, k.brake, 1e-3);
    Finger(id, c + k.push * r, engine::TouchPhase::Ended);
    // A frame with the finger up lets go of the stick before the next case.
    Read();
    ++id;
  }
}

}  // namespace
