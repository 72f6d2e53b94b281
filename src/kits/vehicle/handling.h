#pragma once
// How one vehicle drives: its engine, gears, brakes, steering, suspension and tank. Every
// vehicle of the roster picks a profile by name; the numbers stay tunable on the car's
// controller, apart from its running state.
#include <string>
#include <string_view>
#include <vector>

namespace vehicle {

enum class DriveWheels { Front, Rear, All };

struct HandlingProfile {
  std::string name;
  float mass = 1300;                 // kg
  float maxEngineTorque = 320;       // N m at the crank, at the torque peak
  float minEngineRPM = 800;          // idle
  float maxEngineRPM = 6800;         // the limiter cuts in above it
  float peakTorqueRPM = 4200;
  std::vector<float> gearRatios{3.6f, 2.2f, 1.5f, 1.15f, 0.92f, 0.76f};
  float reverseRatio = 3.4f;
  float finalRatio = 3.7f;
  float shiftUpRPM = 6200;
  float shiftDownRPM = 2600;
  float shiftTime = 0.25f;           // seconds without drive while a gear changes
  float maxSpeed = 220;              // km/h; no drive above it
  float maxReverseSpeed = 30;        // km/h; no drive backwards above it
  DriveWheels drive = DriveWheels::Rear;
  float brakeTorque = 2600;          // N m per wheel at full pedal
  float handbrakeTorque = 5000;      // N m on each rear wheel
  float lowSpeedSteerAngle = 38;     // degrees of front-wheel lock at walking pace
  float highSpeedSteerAngle = 8;     // degrees left at highSpeedSteerAtSpeed and above
  float highSpeedSteerAtSpeed = 140; // km/h
  float steerRate = 3.5f;            // full-lock changes per second the wheels follow
  float dragCoefficient = 0.42f;     // air drag, N per (m/s)^2
  float rollingResistance = 0.015f;  // fraction of the weight
  float centerOfMassHeight = 0.45f;  // above the wheel hubs' ground line, metres
  float antiRoll = 0.3f;             // 0..1: how much of the tyres' leaning moment the chassis takes
  float suspensionDistance = 0.2f;   // metres of travel
  float suspensionSpring = 35000;    // N/m per wheel
  float suspensionDamper = 3500;     // N s/m per wheel
  float forwardStiffness = 1.0f;     // tyre grip along the wheel
  float sidewaysStiffness = 1.0f;    // tyre grip across the wheel
  float fuelTankCapacity = 100;      // units
  float fuelConsumptionRate = 0.55f; // units per second at 10,000 rpm and full throttle
};

// The kit's profiles: "Hatch", "Sports", "Muscle", "Van", "Truck", "HeavyTruck".
const std::vector<HandlingProfile>& HandlingProfiles();
// The profile of that name, or "Hatch" for a name the table does not know.
const HandlingProfile& HandlingByName(std::string_view name);

}  // namespace vehicle
