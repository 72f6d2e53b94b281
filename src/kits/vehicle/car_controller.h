#pragma once
// The car: engine, automatic gears, brakes, handbrake and steering turned into wheel
// torques and steer angles at every physics step, plus what the dashboard and the game
// read back (speed, engine speed, gear, drifting, fuel).
//
// The player's car reads the scene's driving inputs; a car with `externalController`
// set is driven by whoever writes its inputs (the AI drive, a test). With no pedal
// pressed the car coasts, and below walking pace it holds itself still.
//
// The game adds its own steps by deriving: OnVehicleSetUp runs when the car is set up,
// before the kit's own set-up; OnFuelStep at every physics step that burns fuel,
// before the burn.
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "kits/vehicle/drive_inputs.h"
#include "kits/vehicle/drivetrain.h"
#include "kits/vehicle/handling.h"

namespace engine {
class Rigidbody;
class WheelCollider;
}  // namespace engine

namespace vehicle {

struct CarWheel {
  engine::Ref<engine::WheelCollider> collider;
  engine::Ref<engine::GameObject> model;  // placed where the collider says the hub is
  bool front = false;
};
// Puts each wheel's model where its collider says the hub is, turned as it turns.
void PoseWheelModels(std::vector<CarWheel>& wheels);

class CarController : public engine::Component {
 public:
  // --- settings (tunable; the handling profile is copied in by ApplyHandling) -------
  HandlingProfile handling;
  float maxEngineTorque = 320;
  bool useDamage = true;
  bool useFuelConsumption = false;
  float fuelTankCapacity = 100;
  float fuelConsumptionRate = 0.55f;  // units per second at 10,000 rpm and full throttle

  // --- links -----------------------------------------------------------------
  engine::Ref<engine::Rigidbody> body;
  std::vector<CarWheel> wheels;

  // --- running state ---------------------------------------------------------
  bool canControl = true;
  bool externalController = false;
  bool engineRunning = true;
  float fuelTank = 100;
  DriveInputs inputs;  // what drives the car this step (written each step for the player)

  // Copies the profile's numbers into the settings, the body and the wheels.
  void ApplyHandling(const HandlingProfile& profile);
  void StartEngine();
  void KillEngine();

  float speed() const { return speed_; }                 // km/h, never negative
  float forwardSpeed() const { return forwardSpeed_; }   // km/h, negative backing up
  float engineRPM() const { return drivetrain_.rpm(); }
  int currentGear() const { return drivetrain_.gear(); }
  bool reversing() const { return drivetrain_.gear() < 0; }
  bool drifting() const { return drifting_; }
  float driftAngle() const { return driftAngle_; }       // degrees, rear axle's slip
  float steerAngle() const { return steerAngle_; }       // degrees at the front wheels
  float enginePedal() const { return enginePedal_; }     // 0..1: the pedal the engine answers
  bool isPlayer() const;
  // "N", "R" or the gear's number.
  std::string GearLabel() const;

  void Describe(engine::Fields& fields) const override;

 protected:
  virtual void OnVehicleSetUp() {}
  virtual void OnFuelStep() {}

  void OnCreated() override;
  void OnPhysicsStep() override;
  void OnBeforeDraw() override;

 private:
  void ReadPlayerInputs();
  void MeasureMotion();
  void Steer(float dt);
  void Drive(float dt);
  void HelpHandling(float dt);
  void BurnFuel(float dt);

  Drivetrain drivetrain_;
  float speed_ = 0, forwardSpeed_ = 0;
  float driftAngle_ = 0;
  bool drifting_ = false;
  float steerAngle_ = 0;
  float stoppedOnBrake_ = 0;
  float enginePedal_ = 0;
};

}  // namespace vehicle
