/*
 * Each frame, while `controlled` is set, turns speed and steering input into an angle for the
 * steering-wheel model. SteerWheelControl works out the range for the speed, has SteerInput scale
 * it, adds the wobble and eases the wheel towards the sum. `oldAngle` carries the result into the
 * next frame.
 */
#include "game/level/hand_controller.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/scene.h"
#include "kits/vehicle/mobile_controls.h"
#include "kits/vehicle/vehicle_input_manager.h"
#include "kits/vehicle/vehicle_settings.h"

namespace game {

vehicle::VehicleSettings& HandController::VehicleSettings() {
  if (!VehicleSettingsInstance) VehicleSettingsInstance = &vehicle::VehicleSettings::Of(engine());
  return *VehicleSettingsInstance;
}

void HandController::OnCreated() {
  mb = scene().FindWithTag(vehicle::VehicleInputManager::kControlsTag);
  if (steerWheel) rot = steerWheel->localRotation();
  if (hands) hands->SetActive(true);
}

void HandController::OnFrame() {
  if (controlled) SteerWheelControl();
}

float HandController::SteerInput(float range) {
  const vehicle::VehicleSettings& settings = VehicleSettings();
  switch (settings.controllerType) {
    case vehicle::ControllerType::Keyboard:
      return range * engine().input().GetAxis("Horizontal");
    case vehicle::ControllerType::Mobile: {
      if (settings.mobileController == vehicle::MobileController::Joystick) return range;
      // Without the on-screen controls the input is 0, so the wheel eases to the middle plus the
      // wobble.
      auto* controls = mb ? mb->GetComponent<vehicle::MobileControls>() : nullptr;
      return range * (controls ? controls->lastSteer() : 0.0f);
    }
    case vehicle::ControllerType::Custom:
      break;
  }
  return range;
}

void HandController::SteerWheelControl() {
  const float dt = engine().time().deltaTime;
  engine::Random& random = engine().random();
  if (angleChangeTimer < 0) {
    steerwheelOffset = random.Range(-0.4f, 0.4f) * speed;
    angleChangeTimer += random.Range(0.2f, 1.0f);
  }
  // With the default fields, `speed` 81 gives 81 / 3.6 / 45 = 0.5, a range of 32 - 31 x 0.5 = 16.5
  // and, at full input, a target of 165 degrees before the wobble.
  const float fraction = std::clamp(speed / 3.6f / lowestSpeedAtSteer, 0.0f, 1.0f);
  const float range = lowSpeedSteerAngle + (highSpeedSteerAngle - lowSpeedSteerAngle) * fraction;
  const float target = SteerInput(range) * 10 + steerwheelOffset;

  // `timer` is zeroed after each update, so it holds one frame's share: 0.02 s at factor 1 closes
  // 2% of the gap.
  timer += dt * steerWheelRotateFactor;
  newAngle = oldAngle + (target - oldAngle) * std::clamp(timer, 0.0f, 1.0f);
  steerWheelAngle = newAngle;
  if (steerWheel) steerWheel->SetLocalRotation(rot * engine::Quat::AngleAxis(steerWheelAngle, {0, 1, 0}));
  oldAngle = steerWheelAngle;
  timer = 0;
  angleChangeTimer -= dt;
}

void HandController::Describe(engine::Fields& fields) const {
  fields.Add("steerWheelAngle", steerWheelAngle);
  fields.Add("steerwheelOffset", steerwheelOffset);
}

}  // namespace game
