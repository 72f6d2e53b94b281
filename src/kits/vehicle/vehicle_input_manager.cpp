/*
 * Gathers one reading per device and lets the arbiter choose which of them drives. The first call
 * to Current in a frame does the polling and later calls get the stored result, which matters
 * because polling the on-screen controls also moves their wheel. The controller type decides which
 * readings are filled in; the others reach the arbiter at their defaults.
 */
#include "kits/vehicle/vehicle_input_manager.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "kits/vehicle/mobile_controls.h"
#include "kits/vehicle/vehicle_settings.h"

namespace vehicle {

DriveInputs VehicleInputManager::Keyboard() const {
  const engine::Input& in = engine().input();
  DriveInputs d;
  auto keys = [&](const char* a, const char* b) { return in.GetKey(a) || in.GetKey(b) ? 1.0f : 0.0f; };
  // The keys themselves, or else the axes (which a platform may also feed from a stick).
  float v = keys("up", "w") - keys("down", "s");
  float h = keys("right", "d") - keys("left", "a");
  // Opposite keys held together also give 0, so the axis is read then too.
  if (v == 0) v = in.GetAxis("Vertical");
  if (h == 0) h = in.GetAxis("Horizontal");
  // One signed value feeds both pedals, so gas and brake are never on together here, unlike the
  // gamepad's separate triggers.
  d.throttle = std::max(0.0f, v);
  d.brake = std::max(0.0f, -v);
  d.steer = h;
  d.handbrake = in.GetKey("space");
  d.horn = in.GetKey("h");
  return d;
}

DriveInputs VehicleInputManager::Gamepad() const {
  const engine::Input& in = engine().input();
  DriveInputs d;
  d.throttle = std::max(0.0f, in.GetAxis("Trigger Right"));
  d.brake = std::max(0.0f, in.GetAxis("Trigger Left"));
  d.steer = in.GetAxis("Stick X");
  d.handbrake = in.GetKey("joy_a");
  d.horn = in.GetKey("joy_b");
  return d;
}

MobileControls* VehicleInputManager::Controls() {
  if (!controls_ && !lookedForControls_) {
    // Set before the search, so a scene without the controls is searched once, not every frame.
    // The tagged object must exist by the first poll to be found.
    lookedForControls_ = true;
    if (engine::GameObject* ui = scene().FindWithTag(kControlsTag)) controls_ = ui->GetComponent<MobileControls>();
  }
  return controls_.get();
}

const DriveInputs& VehicleInputManager::Current() {
  const int64_t frame = engine().time().frameCount;
  if (polledFrame_ == frame) return current_;
  polledFrame_ = frame;

  const ControllerType type = VehicleSettings::Of(engine()).controllerType;
  // Slots are indexed by the InputDevice values, which the arbiter's choice depends on.
  std::array<DriveInputs, kInputDeviceCount> readings{};
  if (type != ControllerType::Custom) {
    readings[static_cast<int>(InputDevice::Keyboard)] = Keyboard();
    readings[static_cast<int>(InputDevice::Gamepad)] = Gamepad();
  }
  // Polled under every controller type so that the wheel keeps springing back; the reading itself
  // counts only for mobile.
  if (MobileControls* controls = Controls()) {
    DriveInputs touch = controls->Poll();
    if (type == ControllerType::Mobile) readings[static_cast<int>(InputDevice::Touch)] = touch;
  }
  current_ = arbiter_.Choose(readings);
  return current_;
}

void VehicleInputManager::Describe(engine::Fields& fields) const {
  // The names must follow the order of the InputDevice values, since the owner indexes them.
  static const char* kNames[] = {"keyboard", "gamepad", "touch"};
  fields.Add("owner", kNames[static_cast<int>(arbiter_.owner())]);
  fields.Add("throttle", current_.throttle);
  fields.Add("brake", current_.brake);
  fields.Add("steer", current_.steer);
  fields.Add("handbrake", current_.handbrake);
}

}  // namespace vehicle
