#pragma once
// The driving camera: follows the scene's player car in one of six modes, switched in
// turn by the C key (or a gamepad's Y) and by the linked on-screen button.
//
//   0 third-person  behind and above the car, `followDistance` back, `followHeight` up
//   1 first-person  at the driver's eyes in the cabin (the car's "DriverEye" object)
//   2 wheel         low beside the front wheel, looking ahead
//   3 fixed         a spot by the road the car drives past; moves on when it is far
//   4 cinematic     circling the car slowly
//   5 top           high above the car, looking down
//
// The mode places the camera for each picture, smoothing over the time since the last
// one. The game adds its own steps by deriving: OnCameraCreated runs when the camera is
// created, before its own set-up; BeforeCameraMode each frame it follows a car.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace engine {
class Button;
class Camera;
}  // namespace engine

namespace vehicle {

class CarController;

enum class CameraMode { ThirdPerson = 0, FirstPerson = 1, Wheel = 2, Fixed = 3, Cinematic = 4, Top = 5 };
inline constexpr int kCameraModeCount = 6;
const char* CameraModeName(CameraMode mode);

class DriveCamera : public engine::Component {
 public:
  engine::Ref<engine::Camera> camera;          // on the same object when not linked
  engine::Ref<engine::Button> changeCameraButton;

  CameraMode mode = CameraMode::ThirdPerson;
  float followDistance = 6.5f;
  float followHeight = 2.2f;
  float followLag = 6;       // how fast the chase position catches up, per second
  float topHeight = 32;
  float cinematicRadius = 9;
  float fixedRange = 45;     // metres from the fixed spot before it moves on

  void ChangeCamera();
  void SetMode(CameraMode next);
  CarController* target() const;

  void Describe(engine::Fields& fields) const override;

 protected:
  virtual void OnCameraCreated() {}
  virtual void BeforeCameraMode() {}

  void OnCreated() override;
  void OnLateFrame() override;
  void OnBeforeDraw() override;

 private:
  void Place(const CarController& car, float dt);
  void LookAt(engine::Vec3 eye, engine::Vec3 point);

  engine::Vec3 chasePosition_{};
  bool chaseKnown_ = false;
  engine::Vec3 fixedSpot_{};
  bool fixedKnown_ = false;
  float orbit_ = 0;
  double placedAt_ = -1;  // real time of the last placing; none yet
};

}  // namespace vehicle
