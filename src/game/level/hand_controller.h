#pragma once
// Turns the cabin's steering-wheel model after the player's steering, with a small
// random wobble that grows with `speed`. The steering range falls from
// `lowSpeedSteerAngle` at rest to `highSpeedSteerAngle` at 3.6 x `lowestSpeedAtSteer`;
// the wheel's target is ten times range x input, and the wheel moves towards it by
// frame time x `steerWheelRotateFactor` of the gap each frame.
//
// The input follows the kit's controller type: keyboard the "Horizontal" axis; mobile
// the on-screen controls of "GetUI" (buttons, tilt or wheel); a joystick or the custom
// type leave the range as it is (full lock).
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace vehicle {
class VehicleSettings;
}

namespace game {

class HandController : public engine::Component {
 public:
  bool controlled = true;
  engine::Ref<engine::GameObject> steerWheel;
  engine::Ref<engine::GameObject> hands;
  engine::Ref<engine::GameObject> mb;
  float lowestSpeedAtSteer = 45;
  float lowSpeedSteerAngle = 32;
  float highSpeedSteerAngle = 1;
  float steerWheelAngle = 0;
  float steerWheelRotateFactor = 1;
  float speed = 0;
  float oldAngle = 0, newAngle = 0;
  float angleChangeTimer = 0;
  float steerwheelOffset = 0;
  float timer = 0;
  // The wheel's rest orientation in the cabin (its local one, taken at start), so the
  // wheel turns about its own column however the car stands.
  engine::Quat rot;

  vehicle::VehicleSettings& VehicleSettings();
  void control() { SteerWheelControl(); }
  void SteerWheelControl();

  void Describe(engine::Fields& fields) const override;

 protected:
  void OnCreated() override;
  void OnFrame() override;

 private:
  float SteerInput(float range);
  vehicle::VehicleSettings* VehicleSettingsInstance = nullptr;
};

}  // namespace game
