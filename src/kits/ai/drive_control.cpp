#include "kits/ai/drive_control.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "kits/vehicle/car_controller.h"

namespace ai {

void DriveControl::OnCreated() {
  if (!car) car = gameObject().GetComponent<vehicle::CarController>();
}

float CruisingSpeed(float steer) {
  return kCruiseSpeed * (1 - kCornerSlowing * std::min(std::fabs(steer), 1.0f));
}

float DriveControl::speed() const { return car ? car->speed() : 0.0f; }

void DriveControl::OnPhysicsStep() {
  if (!car) return;
  car->externalController = controlMode == ControlMode::AI;
  if (controlMode != ControlMode::AI) return;
  vehicle::DriveInputs& in = car->inputs;
  in.steer = std::clamp(AISteer, -1.0f, 1.0f);
  in.throttle = std::clamp(AIAccel, 0.0f, 1.0f);
  in.brake = AIBrake ? 1.0f : std::clamp(-AIAccel, 0.0f, 1.0f);
  // Town driving: past the cruising speed for the lock it holds, the driver lifts off
  // and brakes a little, so a car steering round a junction's corner slows for it
  // instead of running wide into the kerb.
  const float cruise = CruisingSpeed(in.steer);
  const float over = car->speed() - cruise;
  if (over > 0) {
    in.throttle = 0;
    in.brake = std::max(in.brake, std::min(1.0f, over / kCruiseBrakeSpan));
  }
  in.handbrake = false;
  in.horn = false;
}

void DriveControl::Describe(engine::Fields& fields) const {
  fields.Add("controlMode", controlMode == ControlMode::AI ? "AI" : "Player");
  fields.Add("AISteer", AISteer);
  fields.Add("AIAccel", AIAccel);
  fields.Add("AIBrake", AIBrake);
  fields.Add("speed", speed());
}

}  // namespace ai
