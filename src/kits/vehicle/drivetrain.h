#pragma once
// The engine and the automatic gearbox, apart from any wheel: engine speed from the
// driven wheels, torque from the curve and the pedal, and when to change gear.
#include "kits/vehicle/handling.h"

namespace vehicle {

// Torque at this engine speed as a fraction of the peak: it climbs from idle to the
// peak, falls towards the limiter and is 0 above it.
float TorqueFraction(const HandlingProfile& profile, float rpm);

// Front-wheel lock in degrees at this speed: wide at walking pace, narrowing to the
// high-speed angle (times `highSpeedScale`) at and above the profile's speed.
float SteerLimit(const HandlingProfile& profile, float speedKmh, float highSpeedScale = 1);

class Drivetrain {
 public:
  // Gear 0 is neutral, -1 reverse, 1..n forward.
  int gear() const { return gear_; }
  float rpm() const { return rpm_; }
  bool shifting() const { return shiftTimer_ > 0; }

  void Reset(const HandlingProfile& profile);
  void SelectReverse(bool reverse);
  // The car stands: a forward gear goes straight back to first (stopped by a wall in a
  // high gear, it can pull away again at once), and the next step shifts no higher, however
  // fast the driven wheels spin against whatever holds the car.
  void Stopped();
  // The driven wheels are off the ground (a jump): the next step changes no gear, since
  // their free spin says nothing of the car's speed (it lands in the gear it took off in),
  // and with the pedal down the revs hold.
  void Airborne();
  // One step: the driven wheels turn at `wheelRpm` (signed, forward positive) and the
  // pedal is `throttle` 0..1. Returns the torque to share among the driven wheels
  // (signed along the car's forward direction).
  float Step(const HandlingProfile& profile, float torqueScale, float wheelRpm, float throttle, bool engineRunning,
             float dt);

 private:
  float Ratio(const HandlingProfile& profile) const;
  void AutoShift(const HandlingProfile& profile, float wheelRpm, float throttle, bool standing);

  int gear_ = 1;
  float rpm_ = 0;
  float shiftTimer_ = 0;
  float sinceShift_ = 0;
  bool standing_ = false;
  bool airborne_ = false;
};

}  // namespace vehicle
