#include "kits/vehicle/car_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene.h"
#include "kits/vehicle/vehicle_input_manager.h"
#include "kits/vehicle/vehicle_scene_manager.h"
#include "kits/vehicle/vehicle_settings.h"

namespace vehicle {
namespace {

constexpr float kDegrees = 57.2957795f;
constexpr float kIdleBurn = 0.2f;  // share of the full-load burn at these revs with no pedal

}  // namespace

void CarController::ApplyHandling(const HandlingProfile& profile) {
  handling = profile;
  maxEngineTorque = profile.maxEngineTorque;
  fuelTankCapacity = profile.fuelTankCapacity;
  fuelConsumptionRate = profile.fuelConsumptionRate;
  if (body) {
    body->mass = profile.mass;
    body->centerOfMass = {0, profile.centerOfMassHeight, 0};
  }
  // The spring's rest point is set so that the car's weight holds each wheel at the
  // middle of its travel.
  const float weightPerWheel = profile.mass * 9.81f / static_cast<float>(std::max<std::size_t>(wheels.size(), 1));
  const float travel = std::max(profile.suspensionDistance, 0.01f);
  const float sag = weightPerWheel / std::max(profile.suspensionSpring, 1.0f);
  for (CarWheel& w : wheels) {
    if (!w.collider) continue;
    w.collider->suspensionDistance = profile.suspensionDistance;
    w.collider->suspensionSpring = profile.suspensionSpring;
    w.collider->suspensionDamper = profile.suspensionDamper;
    w.collider->targetPosition = std::clamp(0.5f - sag / travel, 0.0f, 1.0f);
    // The tyres push as if from part way up to the centre of mass: a car leans into a
    // corner and pitches under the brakes, but less than a tall body on four points
    // would, and never rolls over on the flat.
    w.collider->forceAppPointDistance = std::clamp(profile.antiRoll, 0.0f, 1.0f) * profile.centerOfMassHeight;
  }
  drivetrain_.Reset(profile);
}

void CarController::StartEngine() {
  engineRunning = true;
}

void CarController::KillEngine() { engineRunning = false; }

bool CarController::isPlayer() const {
  const CarController* player = VehicleSceneManager::Instance(scene()).activePlayerVehicle();
  return player == this;
}

std::string CarController::GearLabel() const {
  int g = drivetrain_.gear();
  if (g < 0) return "R";
  if (g == 0) return "N";
  return std::to_string(g);
}

void CarController::OnCreated() {
  // Runs first so that a derived car can link its body or fill in `handling` before the fallback
  // lookup and the drivetrain reset use them.
  OnVehicleSetUp();
  if (!body) body = gameObject().GetComponent<engine::Rigidbody>();
  drivetrain_.Reset(handling);
  if (gameObject().tag() == "_PLAYER") VehicleSceneManager::Instance(scene()).RegisterPlayerVehicle(this);
}

void CarController::ReadPlayerInputs() {
  if (externalController) return;
  VehicleSceneManager& manager = VehicleSceneManager::Instance(scene());
  // A car that is neither active nor driven from outside gets empty inputs at every step, so
  // values written to `inputs` by hand last only while externalController is set.
  inputs = manager.activePlayerVehicle() == this ? manager.inputs().Current() : DriveInputs{};
}

void CarController::MeasureMotion() {
  const engine::Vec3 v = body->velocity();
  const engine::GameObject& car = gameObject();
  // Metres per second to km/h. This is the signed part along the car's nose, while speed_ below is
  // the length of the whole velocity, sideways and vertical motion included.
  forwardSpeed_ = engine::Dot(v, car.forward()) * 3.6f;
  speed_ = v.Length() * 3.6f;

  // The rear axle's slip: how far its motion turns away from where the car points.
  engine::Vec3 rear{};
  int rearCount = 0;
  bool rearGrounded = false;
  for (const CarWheel& w : wheels) {
    if (w.front || !w.collider) continue;
    rear = rear + w.collider->gameObject().position();
    ++rearCount;
    rearGrounded = rearGrounded || w.collider->isGrounded();
  }
  driftAngle_ = 0;
  if (rearCount > 0) {
    // The velocity at the middle of the rear wheels includes what the body's spin adds there, so a
    // tail swinging out shows even when the car's centre moves straight.
    engine::Vec3 pv = body->PointVelocity(rear * (1.0f / static_cast<float>(rearCount)));
    float along = engine::Dot(pv, car.forward()), across = engine::Dot(pv, car.right());
    // Below 2 m/s the direction is too unsteady to use, so the angle stays 0. Taking `along`
    // without its sign makes straight reversing read 0 instead of 180. For example, 10 along and 3
    // across give about 17 degrees, enough to count as drifting.
    if (std::hypot(along, across) > 2.0f) driftAngle_ = std::atan2(across, std::fabs(along)) * kDegrees;
  }
  drifting_ = rearGrounded && speed_ > 15 && std::fabs(driftAngle_) > 10;
}

void CarController::Steer(float dt) {
  const BehaviorTuning& tuning = VehicleSettings::Of(engine()).behavior();
  const float limit = SteerLimit(handling, speed_, tuning.highSpeedSteerScale);
  float target = std::clamp(inputs.steer, -1.0f, 1.0f) * limit;
  // Counter-steer into a slide (drift handling catches the tail by itself).
  if (tuning.counterSteer > 0 && forwardSpeed_ > 10)
    target = std::clamp(target + driftAngle_ * tuning.counterSteer, -handling.lowSpeedSteerAngle,
                        handling.lowSpeedSteerAngle);
  const float step = handling.steerRate * handling.lowSpeedSteerAngle * dt;
  steerAngle_ += std::clamp(target - steerAngle_, -step, step);
  for (CarWheel& w : wheels)
    if (w.front && w.collider) w.collider->steerAngle = steerAngle_;
}

void CarController::Drive(float dt) {
  const BehaviorTuning& tuning = VehicleSettings::Of(engine()).behavior();
  float throttle = std::clamp(inputs.throttle, 0.0f, 1.0f);
  float brake = std::clamp(inputs.brake, 0.0f, 1.0f);
  if (!canControl) throttle = brake = 0;
  if (!engineRunning || (useFuelConsumption && fuelTank <= 0)) throttle = 0;

  // Holding the brake at a standstill selects reverse; then the brake pedal drives
  // backwards and the gas pedal brakes, until gas at a standstill selects drive again.
  // Cars driven from outside choose their own way and never back up by themselves.
  const bool standing = std::fabs(forwardSpeed_) < 3;
  if (externalController) {
    if (reversing()) drivetrain_.SelectReverse(false);
  } else if (!reversing()) {
    stoppedOnBrake_ = (standing && brake > 0.1f && throttle < 0.05f) ? stoppedOnBrake_ + dt : 0;
    if (stoppedOnBrake_ > 1.0f) drivetrain_.SelectReverse(true);
  } else if (standing && throttle > 0.1f && brake < 0.05f) {
    drivetrain_.SelectReverse(false);
    stoppedOnBrake_ = 0;
  }
  if (speed_ < 2) drivetrain_.Stopped();
  if (reversing()) std::swap(throttle, brake);
  if (!engineRunning) throttle = 0;
  enginePedal_ = throttle;

  // Driven wheels: their mean turning speed sets the engine speed.
  const auto driven = [&](const CarWheel& w) {
    return handling.drive == DriveWheels::All || (handling.drive == DriveWheels::Front) == w.front;
  };
  float wheelRpm = 0, grip = 0;
  int drivenCount = 0, drivenGrounded = 0;
  for (const CarWheel& w : wheels) {
    if (!w.collider || !driven(w)) continue;
    wheelRpm += w.collider->rpm();
    engine::WheelHit hit;
    if (w.collider->GetGroundHit(hit)) {
      grip += handling.forwardStiffness * tuning.forwardGrip * hit.force * w.collider->radius;
      ++drivenGrounded;
    }
    ++drivenCount;
  }
  if (drivenCount > 0) wheelRpm /= static_cast<float>(drivenCount);
  if (drivenCount > 0 && drivenGrounded == 0) drivetrain_.Airborne();
  float torque = drivetrain_.Step(handling, (maxEngineTorque / std::max(handling.maxEngineTorque, 1.0f)) *
                                                tuning.torqueScale,
                                  wheelRpm, throttle, engineRunning, dt);
  if (speed_ >= handling.maxSpeed && !reversing()) torque = 0;
  if (reversing() && forwardSpeed_ <= -handling.maxReverseSpeed) torque = 0;
  // Traction control: no more torque than the driven tyres can put on the road, so they
  // do not spin up and the revs read the car's speed.
  if (tuning.tractionControl) torque = std::clamp(torque, -grip, grip);

  // With no pedal the car coasts on engine braking and rolling resistance, and below
  // walking pace a light hold brings it to rest instead of letting it roll away.
  float brakeTorque = brake * handling.brakeTorque;
  if (throttle == 0 && brake == 0) brakeTorque = handling.brakeTorque * (speed_ < 4 ? 0.5f : 0.03f);

  const float sideBase = handling.sidewaysStiffness;
  for (CarWheel& w : wheels) {
    if (!w.collider) continue;
    engine::WheelCollider& c = *w.collider;
    c.motorTorque = driven(w) && drivenCount > 0 ? torque / static_cast<float>(drivenCount) : 0;
    c.brakeTorque = brakeTorque;
    c.forwardFriction = handling.forwardStiffness * tuning.forwardGrip;
    c.sidewaysFriction = sideBase * (w.front ? tuning.frontGrip : tuning.rearGrip);
    if (!w.front && inputs.handbrake) {
      c.brakeTorque = std::max(c.brakeTorque, handling.handbrakeTorque);
      c.motorTorque = 0;
      c.sidewaysFriction *= 0.5f;
    }
  }
}

void CarController::HelpHandling(float dt) {
  const BehaviorTuning& tuning = VehicleSettings::Of(engine()).behavior();
  bool grounded = false;
  for (const CarWheel& w : wheels) grounded = grounded || (w.collider && w.collider->isGrounded());
  engine::Vec3 v = body->velocity();
  // Air drag.
  body->AddForce(v * (-handling.dragCoefficient * v.Length()));
  if (!grounded || speed_ < 5) return;
  const engine::GameObject& car = gameObject();
  if (tuning.steeringHelper > 0) {
    // Turns part of the sideways slide into the car's heading.
    float across = engine::Dot(v, car.right());
    float k = std::min(1.0f, tuning.steeringHelper * 3 * dt);
    body->SetVelocity(v - car.right() * (across * k) + car.forward() * (std::fabs(across) * k * 0.5f *
                                                                       (forwardSpeed_ >= 0 ? 1.0f : -1.0f)));
  }
  if (tuning.tractionHelper > 0 && std::fabs(driftAngle_) > 4) {
    engine::Vec3 w = body->angularVelocity();
    engine::Vec3 up = car.up();
    float yaw = engine::Dot(w, up);
    body->SetAngularVelocity(w - up * (yaw * std::min(1.0f, tuning.tractionHelper * 4 * dt)));
  }
}

void CarController::BurnFuel(float dt) {
  if (!useFuelConsumption) return;
  OnFuelStep();
  // An engine burns with its revs, and several times more under load than idling.
  const float load = kIdleBurn + (1 - kIdleBurn) * enginePedal_;
  fuelTank -= engineRPM() / 10000.0f * fuelConsumptionRate * load * dt;
  fuelTank = std::clamp(fuelTank, 0.0f, fuelTankCapacity);
  if (fuelTank <= 0 && engineRunning) KillEngine();
}

// The order matters: steering and driving need this step's inputs and motion, and the fuel burn
// uses the engine speed that Drive has just worked out.
void CarController::OnPhysicsStep() {
  if (!body) return;
  const float dt = static_cast<float>(engine::Time::kFixedStep);
  ReadPlayerInputs();
  MeasureMotion();
  Steer(dt);
  Drive(dt);
  HelpHandling(dt);
  BurnFuel(dt);
}

void PoseWheelModels(std::vector<CarWheel>& wheels) {
  for (CarWheel& w : wheels) {
    // A wheel without a model still drives the car; it just has nothing to place.
    if (!w.collider || !w.model) continue;
    engine::Vec3 p;
    engine::Quat q;
    w.collider->GetWorldPose(p, q);
    w.model->SetPosition(p);
    w.model->SetRotation(q);
  }
}

void CarController::OnBeforeDraw() { PoseWheelModels(wheels); }

void CarController::Describe(engine::Fields& fields) const {
  fields.Add("speed", speed_);
  fields.Add("rpm", engineRPM());
  fields.Add("gear", currentGear());
  fields.Add("steerAngle", steerAngle_);
  fields.Add("engineRunning", engineRunning);
  fields.Add("canControl", canControl);
  fields.Add("externalController", externalController);
  fields.Add("drifting", drifting_);
  fields.Add("driftAngle", driftAngle_);
  fields.Add("maxEngineTorque", maxEngineTorque);
  fields.Add("fuelLevel", fuelTank);
  fields.Add("fuelTankCapacity", fuelTankCapacity);
  fields.Add("useFuelConsumption", useFuelConsumption);
  fields.Add("useDamage", useDamage);
  fields.Add("handling", handling.name);
}

}  // namespace vehicle
