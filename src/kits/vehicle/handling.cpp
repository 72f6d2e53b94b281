/*
 * Builds a fixed table of handling profiles on first use and hands out references into it, whole
 * or by name. Each entry starts from the struct's defaults or from a copy of an earlier entry and
 * then overrides what differs, so changing a default or a copied entry also changes the profiles
 * built on it. Lookup scans the table in order and falls back to its first entry, which makes the
 * order of the pushes part of the behaviour.
 */
#include "kits/vehicle/handling.h"

namespace vehicle {
namespace {

std::vector<HandlingProfile> MakeProfiles() {
  std::vector<HandlingProfile> table;

  HandlingProfile hatch;  // the defaults: a light, nimble front-driver
  hatch.name = "Hatch";
  hatch.mass = 1150;
  hatch.maxEngineTorque = 165;
  hatch.drive = DriveWheels::Front;
  hatch.maxSpeed = 190;
  // Must stay the first push: HandlingByName returns the front entry for an unknown name.
  table.push_back(hatch);

  // Starts from the struct's defaults, not from the hatch, so it keeps rear drive and the six
  // default gears.
  HandlingProfile sports;
  sports.name = "Sports";
  sports.mass = 1350;
  sports.maxEngineTorque = 520;
  sports.maxEngineRPM = 7600;
  sports.peakTorqueRPM = 5200;
  sports.shiftUpRPM = 7200;
  sports.shiftDownRPM = 3200;
  sports.maxSpeed = 250;
  sports.brakeTorque = 3400;
  sports.dragCoefficient = 0.36f;
  sports.centerOfMassHeight = 0.38f;
  sports.suspensionSpring = 45000;
  sports.suspensionDamper = 4200;
  sports.forwardStiffness = 1.1f;
  sports.sidewaysStiffness = 1.1f;
  table.push_back(sports);

  // Copied once sports is complete, so brakes, drag, springs and forward grip carry over from it.
  HandlingProfile muscle = sports;
  muscle.name = "Muscle";
  muscle.mass = 1600;
  muscle.maxEngineTorque = 640;
  muscle.maxEngineRPM = 6400;
  muscle.peakTorqueRPM = 3800;
  muscle.shiftUpRPM = 6000;
  muscle.shiftDownRPM = 2600;
  // Drivetrain takes its top gear from the length of this list, so this car has five gears.
  muscle.gearRatios = {2.9f, 1.9f, 1.35f, 1.0f, 0.8f};
  muscle.maxSpeed = 240;
  muscle.sidewaysStiffness = 0.95f;
  table.push_back(muscle);

  HandlingProfile van;
  van.name = "Van";
  van.mass = 2400;
  van.maxEngineTorque = 420;
  van.maxEngineRPM = 5200;
  van.peakTorqueRPM = 2600;
  van.shiftUpRPM = 4600;
  van.shiftDownRPM = 1800;
  // The widest step is first to second, 4.1 / 2.4 = 1.71. On a very light pedal Drivetrain
  // therefore changes up near 1800 * 1.71 * 1.05 = 3230 rpm, and second picks up at about 1890,
  // still above the downshift point.
  van.gearRatios = {4.1f, 2.4f, 1.55f, 1.1f, 0.85f};
  van.finalRatio = 4.1f;
  van.maxSpeed = 150;
  van.maxReverseSpeed = 20;
  van.lowSpeedSteerAngle = 34;
  van.highSpeedSteerAngle = 6;
  van.dragCoefficient = 0.7f;
  van.centerOfMassHeight = 0.7f;
  van.antiRoll = 0.75f;
  van.suspensionSpring = 60000;
  van.suspensionDamper = 6000;
  van.brakeTorque = 4200;
  van.fuelConsumptionRate = 0.6f;
  table.push_back(van);

  // Trucks: heavy, slow to pull away, long gearing and a low top speed.
  HandlingProfile truck;
  truck.name = "Truck";
  truck.mass = 7500;
  truck.maxEngineTorque = 1150;
  truck.minEngineRPM = 600;
  truck.maxEngineRPM = 2600;
  truck.peakTorqueRPM = 1300;
  truck.shiftUpRPM = 2300;
  truck.shiftDownRPM = 1100;
  truck.shiftTime = 0.45f;
  // Close steps suit the narrow rev range: a full-pedal change out of first at 2300 rpm lands
  // second at 2300 * 6.6 / 9.5, about 1600, still above the torque peak at 1300.
  truck.gearRatios = {9.5f, 6.6f, 4.7f, 3.4f, 2.5f, 1.8f, 1.3f, 1.0f};
  truck.reverseRatio = 9.0f;
  truck.finalRatio = 4.1f;
  truck.maxSpeed = 110;
  truck.maxReverseSpeed = 15;
  truck.drive = DriveWheels::Rear;
  truck.brakeTorque = 7000;
  truck.handbrakeTorque = 26000;
  truck.lowSpeedSteerAngle = 32;
  truck.highSpeedSteerAngle = 5;
  truck.highSpeedSteerAtSpeed = 90;
  truck.steerRate = 2.0f;
  truck.dragCoefficient = 3.2f;
  truck.rollingResistance = 0.012f;
  truck.centerOfMassHeight = 0.9f;
  truck.antiRoll = 0.75f;  // a tall cab on stiff springs leans, but never over on the flat
  truck.suspensionDistance = 0.25f;
  truck.suspensionSpring = 240000;
  truck.suspensionDamper = 22000;
  truck.fuelTankCapacity = 100;
  truck.fuelConsumptionRate = 0.9f;
  table.push_back(truck);

  // Gearbox, engine speeds, steering and tank size come from the truck.
  HandlingProfile heavy = truck;
  heavy.name = "HeavyTruck";
  heavy.mass = 11000;
  heavy.maxEngineTorque = 2900;
  heavy.maxSpeed = 95;
  heavy.brakeTorque = 21000;
  heavy.handbrakeTorque = 34000;
  heavy.suspensionSpring = 320000;
  heavy.suspensionDamper = 30000;
  heavy.dragCoefficient = 4.0f;
  heavy.fuelConsumptionRate = 1.1f;
  table.push_back(heavy);
  return table;
}

}  // namespace

const std::vector<HandlingProfile>& HandlingProfiles() {
  // Initialised once, on the first call, and never changed afterwards, so references into it stay
  // valid while the program runs.
  static const std::vector<HandlingProfile> table = MakeProfiles();
  return table;
}

// The match is exact, including case. Callers always get a usable profile and can detect the
// fallback only by comparing its name with the one they asked for.
const HandlingProfile& HandlingByName(std::string_view name) {
  for (const HandlingProfile& p : HandlingProfiles())
    if (p.name == name) return p;
  return HandlingProfiles().front();
}

}  // namespace vehicle
