#pragma once
// The ramp timer: a run counts while every wheel of the player's car is off the ground
// (a jump) and ends (pays) when a wheel touches down. `Whell` is the car's first wheel
// (tagged "SPORT_SUSPENSION"), kept for whoever looks at the timer.
#include "engine/physics/wheel_collider.h"
#include "game/level/trick_timer.h"

namespace game {

class DeltaR : public TrickTimer {
 public:
  engine::Ref<engine::WheelCollider> Whell;

 protected:
  Step Judge() override;
};

}  // namespace game
