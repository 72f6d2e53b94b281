#include "kits/vehicle/drive_inputs.h"

#include <cmath>

namespace vehicle {

bool DeviceArbiter::Touched(const DriveInputs& before, const DriveInputs& now) {
  // Moving further from rest counts, however slowly (a wheel turned by a finger);
  // easing off does not, so a stick drifting back to the centre does not steal the car
  // from the keys, and a resting stick's noise below the nudge is no touch.
  constexpr float kNudge = 0.08f, kGrowth = 0.005f;
  auto grew = [](float was, float is) { return std::fabs(is) > kNudge && std::fabs(is) > std::fabs(was) + kGrowth; };
  return grew(before.throttle, now.throttle) || grew(before.brake, now.brake) || grew(before.steer, now.steer) ||
         (now.handbrake && !before.handbrake) || (now.horn && !before.horn);
}

const DriveInputs& DeviceArbiter::Choose(const std::array<DriveInputs, kInputDeviceCount>& readings) {
  for (int i = 0; i < kInputDeviceCount; ++i)
    if (Touched(last_[i], readings[i])) owner_ = static_cast<InputDevice>(i);
  last_ = readings;
  chosen_ = readings[static_cast<int>(owner_)];
  return chosen_;
}

}  // namespace vehicle
