#pragma once
// The player's driving inputs, gathered once a frame from every device: the keyboard
// (arrows / WASD, space handbrake, H horn), a gamepad (right trigger gas, left trigger
// brake, left stick steering, A handbrake, B horn) and the on-screen controls of the
// object tagged "GetUI". The device touched last drives (see DeviceArbiter).
//
// The controller type of the shared settings decides what counts: keyboard ignores the
// on-screen controls (they hide), mobile takes all three, custom none (the game drives).
#include <cstdint>

#include "engine/component.h"
#include "engine/ref.h"
#include "kits/vehicle/drive_inputs.h"

namespace vehicle {

class MobileControls;

class VehicleInputManager : public engine::Component {
 public:
  static constexpr const char* kControlsTag = "GetUI";

  // This frame's inputs; read as often as wanted, computed once a frame.
  const DriveInputs& Current();
  InputDevice owner() const { return arbiter_.owner(); }

  void Describe(engine::Fields& fields) const override;

 private:
  DriveInputs Keyboard() const;
  DriveInputs Gamepad() const;
  MobileControls* Controls();

  DeviceArbiter arbiter_;
  DriveInputs current_;
  int64_t polledFrame_ = -1;
  engine::Ref<MobileControls> controls_;
  bool lookedForControls_ = false;
};

}  // namespace vehicle
