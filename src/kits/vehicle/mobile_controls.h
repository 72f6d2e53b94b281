#pragma once
// The on-screen driving controls, on the object tagged "GetUI". Each mobile kind shows
// its own set while the controller type is mobile (all of them hide otherwise):
//
//   touch buttons   gas, brake, left, right
//   gyro            gas, brake and tilting the device; a recentre button takes the
//                   device's present tilt as straight ahead
//   steering wheel  gas, brake and a wheel turned with a finger; it springs back
//   joystick        one stick: up gas, down brake, sideways steering
//
// The handbrake shows with every kind; camera, horn and drift stay shown whatever the
// controller. A control is held while any finger (or the mouse) is on it, so gas and
// steering work together. Tilt's neutral is taken when driving starts.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "kits/vehicle/drive_inputs.h"

namespace engine {
class Button;
class Widget;
}  // namespace engine

namespace vehicle {

class MobileControls : public engine::Component {
 public:
  // Held controls.
  engine::Ref<engine::Widget> gasPedal, brakePedal, leftButton, rightButton, handbrakeButton, hornButton;
  // Tapped controls: the camera and drift buttons are wired by their owners.
  engine::Ref<engine::Button> recenterButton;
  // The wheel: its widget turns as far as the wheel is turned.
  engine::Ref<engine::Widget> steeringWheel;
  engine::Ref<engine::Widget> joystick, joystickKnob;
  // The groups each mobile kind shows.
  engine::Ref<engine::GameObject> pedals, steerButtons, wheelGroup, joystickGroup, tiltGroup, handbrakeGroup;

  float wheelMaxAngle = 270;     // degrees of wheel for full lock
  float wheelReturnSpeed = 540;  // degrees per second back to straight when let go

  // This frame's reading of the controls (the input manager calls it once a frame).
  DriveInputs Poll();
  void RecenterTilt();
  float tiltNeutral() const { return tiltNeutral_; }
  float wheelAngle() const { return wheelAngle_; }
  // The steering of the last reading: 0 unless the controller type is mobile.
  float lastSteer() const { return lastSteer_; }

  void Describe(engine::Fields& fields) const override;

 protected:
  void OnCreated() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  // Window positions of every finger and of the held mouse button.
  std::vector<engine::Vec2> Pointers() const;
  static bool Held(const engine::Ref<engine::Widget>& widget, const std::vector<engine::Vec2>& pointers);
  void ShowKind();
  float TurnWheel(const std::vector<engine::Vec2>& pointers, float dt);
  engine::Vec2 PushJoystick(const std::vector<engine::Vec2>& pointers);

  float tiltNeutral_ = 0;
  float wheelAngle_ = 0;
  float lastSteer_ = 0;
  bool wheelGrabbed_ = false;
  float lastFingerAngle_ = 0;
};

}  // namespace vehicle
