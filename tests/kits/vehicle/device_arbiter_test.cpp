// Which device drives the car: the one the player touched last, never a mix.
#include "kits/vehicle/drive_inputs.h"

#include <gtest/gtest.h>

namespace {

using vehicle::DeviceArbiter;
using vehicle::DriveInputs;
using vehicle::InputDevice;

DriveInputs Steer(float s) {
  DriveInputs d;
  d.steer = s;
  return d;
}
DriveInputs Gas(float t) {
  DriveInputs d;
  d.throttle = t;
  return d;
}

TEST(DeviceArbiter, TheDeviceTouchedLastOwnsTheCarAndNothingMixes) {
  struct Frame {
    DriveInputs keyboard, gamepad, touch;
    InputDevice owner;
    float steer, throttle;
  } frames[] = {
      {{}, {}, {}, InputDevice::Keyboard, 0, 0},
      {Gas(1), {}, {}, InputDevice::Keyboard, 0, 1},
      // The stick is pushed while the key is held: the pad takes over, the key's gas is gone.
      {Gas(1), Steer(0.6f), {}, InputDevice::Gamepad, 0.6f, 0},
      // The stick drifts back a little: easing off does not hand the car back.
      {Gas(1), Steer(0.5f), {}, InputDevice::Gamepad, 0.5f, 0},
      // A touch on the gas button.
      {Gas(1), Steer(0.5f), Gas(1), InputDevice::Touch, 0, 1},
      // The finger lifts: the phone still owns the car, and it coasts.
      {Gas(1), Steer(0.5f), {}, InputDevice::Touch, 0, 0},
      // A new key press takes it back.
      {Steer(-1), Steer(0.5f), {}, InputDevice::Keyboard, -1, 0},
  };
  DeviceArbiter arbiter;
  int i = 0;
  for (const Frame& f : frames) {
    SCOPED_TRACE(i++);
    const DriveInputs& got = arbiter.Choose({f.keyboard, f.gamepad, f.touch});
    EXPECT_EQ(arbiter.owner(), f.owner);
    EXPECT_FLOAT_EQ(got.steer, f.steer);
    EXPECT_FLOAT_EQ(got.throttle, f.throttle);
  }
}

TEST(DeviceArbiter, ButtonsTakeTheCarOnTheirPressAndTinyNoiseDoesNot) {
  DeviceArbiter arbiter;
  DriveInputs handbrake;
  handbrake.handbrake = true;
  arbiter.Choose({Gas(1), {}, {}});
  arbiter.Choose({Gas(1), handbrake, {}});
  EXPECT_EQ(arbiter.owner(), InputDevice::Gamepad);
  arbiter.Choose({Gas(1), {}, {}});
  arbiter.Choose({Gas(1), Steer(0.03f), {}});
  arbiter.Choose({Gas(1), Steer(0.05f), {}});
  EXPECT_EQ(arbiter.owner(), InputDevice::Gamepad) << "still the pad: nobody else moved";
  arbiter.SetOwner(InputDevice::Keyboard);
  arbiter.Choose({Gas(1), Steer(0.06f), {}});
  EXPECT_EQ(arbiter.owner(), InputDevice::Keyboard) << "a resting stick's noise steals nothing";
}

}  // namespace
