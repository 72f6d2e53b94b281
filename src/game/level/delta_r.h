#pragma once
// The ramp timer: a run counts while every wheel of the player's car is off the ground
// and the car is at least kJumpClearance above the ground below it (a jump, not a bounce
// off the springs), and ends (pays) when it comes down. `Whell` is the car's first wheel
// (tagged "SPORT_SUSPENSION"), kept for whoever looks at the timer.
#include "engine/physics/wheel_collider.h"
#include "game/level/trick_timer.h"

namespace game {

inline constexpr float kJumpClearance = 0.3f;  // m

class DeltaR : public TrickTimer {
 public:
  engine::Ref<engine::WheelCollider> Whell;

 protected:
  Step Judge() override;
};

}  // namespace game
