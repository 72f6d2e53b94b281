#include "kits/ai/drive_control.h"

#include <algorithm>

#include "engine/game_object.h"
#include "kits/vehicle/car_controller.h"

namespace ai {

void DriveControl::OnCreated() {
  if (!car) car = gameObject().GetComponent<vehicle::CarController>();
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
