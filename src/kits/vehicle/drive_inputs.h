#pragma once
// What the player asks of the car this frame, from one device, and the rule that picks
// which device drives: the one the player touched last. Two devices never fight, and
// a device that lets go leaves the pedals at rest, so the car coasts.
#include <array>

namespace vehicle {

struct DriveInputs {
  float throttle = 0;  // 0..1
  float brake = 0;     // 0..1
  float steer = 0;     // -1 left .. 1 right
  bool handbrake = false;
  bool horn = false;

  bool idle() const { return throttle == 0 && brake == 0 && steer == 0 && !handbrake && !horn; }
};

enum class InputDevice { Keyboard = 0, Gamepad = 1, Touch = 2 };
inline constexpr int kInputDeviceCount = 3;

class DeviceArbiter {
 public:
  // This frame's readings of every device; returns the owner's. A device takes the car
  // when it moves from what it read last frame towards something (a press, a push).
  const DriveInputs& Choose(const std::array<DriveInputs, kInputDeviceCount>& readings);
  InputDevice owner() const { return owner_; }
  void SetOwner(InputDevice device) { owner_ = device; }

 private:
  static bool Touched(const DriveInputs& before, const DriveInputs& now);
  std::array<DriveInputs, kInputDeviceCount> last_{};
  DriveInputs chosen_;
  InputDevice owner_ = InputDevice::Keyboard;
};

}  // namespace vehicle
