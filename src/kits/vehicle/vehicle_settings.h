#pragma once
// The vehicle kit's settings shared by every scene: how cars handle and how the player
// drives them. The engine holds the one instance, so a choice made in the garage holds
// in the level; the numbers stored in the preference store stay the game's own.
namespace engine {
class Engine;
}

namespace vehicle {

enum class BehaviorType { Simulator = 0, Racing = 1, SemiArcade = 2, Drift = 3, Fun = 4, Custom = 5 };
enum class ControllerType { Keyboard = 0, Mobile = 1, Custom = 2 };
enum class MobileController { TouchScreen = 0, Gyro = 1, SteeringWheel = 2, Joystick = 3 };

// What a behaviour type does to every car's own handling.
struct BehaviorTuning {
  float frontGrip = 1;        // multiplies the front tyres' sideways stiffness
  float rearGrip = 1;         // multiplies the rear tyres' sideways stiffness
  float forwardGrip = 1;      // multiplies every tyre's forward stiffness
  float torqueScale = 1;      // multiplies the engine's torque
  float steeringHelper = 0;   // 0..1: turns the velocity towards the car's heading
  float tractionHelper = 0;   // 0..1: damps yaw spin beyond what the steering asks for
  float counterSteer = 0;     // 0..1: steers the front wheels into a slide by itself
  float highSpeedSteerScale = 1;  // multiplies the steering range left at top speed
  bool tractionControl = true;    // eases the engine off while the driven wheels spin
};

class VehicleSettings {
 public:
  // The engine's instance (the kit's defaults, a desktop's, when first asked for).
  static VehicleSettings& Of(engine::Engine& engine);
  // Back to the kit's defaults. A phone is driven with the on-screen controls, a
  // desktop with the keyboard.
  void Reset(bool phone = false);

  BehaviorType behaviorType = BehaviorType::Racing;
  ControllerType controllerType = ControllerType::Keyboard;
  MobileController mobileController = MobileController::TouchScreen;
  // How far a tilt of the device (in units of g) turns the wheels fully.
  float tiltFullLock = 0.45f;

  // The tuning of the current behaviour type.
  const BehaviorTuning& behavior() const { return Tuning(behaviorType); }
  static const BehaviorTuning& Tuning(BehaviorType type);
};

}  // namespace vehicle
