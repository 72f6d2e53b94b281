#pragma once
// A car's drive component for computer-driven cars: in AI-car mode it takes `AISteer`
// (-1 .. 1, a little past it is clamped), `AIAccel` (throttle 0..1; negative values
// brake that hard) and `AIBrake` (full brake) at every physics step and hands them to
// the car's controller as its pedals and steering, holding the car to a town cruising
// speed that falls as the steering winds on. In player mode it leaves the car to the
// player's inputs.
#include "engine/component.h"
#include "engine/ref.h"

namespace vehicle {
class CarController;
}

namespace ai {

enum class ControlMode { Player = 0, AI = 1 };

inline constexpr float kCruiseSpeed = 60;       // km/h, on the straight
inline constexpr float kCornerSlowing = 0.7f;   // at full lock the cruise is 30 % of it
inline constexpr float kCruiseBrakeSpan = 10;   // km/h over the cruise for full brake

// The speed (km/h) a computer-driven car holds at this steering (-1 .. 1).
float CruisingSpeed(float steer);

class DriveControl : public engine::Component {
 public:
  ControlMode controlMode = ControlMode::AI;
  float AISteer = 0;
  float AIAccel = 0;
  bool AIBrake = false;
  engine::Ref<vehicle::CarController> car;  // on the same object when not linked

  // The car's speed in km/h.
  float speed() const;

  void Describe(engine::Fields& fields) const override;

 protected:
  void OnCreated() override;
  void OnPhysicsStep() override;
};

}  // namespace ai
