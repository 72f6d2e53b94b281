/*
 * Steers the view in two steps: the late-frame step reads the switch keys and runs the derived
 * class's hook, and the before-draw step turns the current mode and the car's pose into the
 * camera's position and rotation. Both ask for the player car afresh, and without an active one
 * the camera stays where it was. Changing mode drops the remembered chase and fixed spots, so
 * those modes start from where the car is now.
 */
#include "kits/vehicle/drive_camera.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "kits/vehicle/car_controller.h"
#include "kits/vehicle/vehicle_scene_manager.h"

namespace vehicle {
namespace {

constexpr float kDegrees = 57.2957795f;

// Drops the slope and restores unit length, so distances along it stay level metres on a hill.
engine::Vec3 Flat(engine::Vec3 v) { return engine::Normalized({v.x, 0, v.z}); }

}  // namespace

const char* CameraModeName(CameraMode mode) {
  static constexpr const char* kNames[] = {"ThirdPerson", "FirstPerson", "Wheel", "Fixed", "Cinematic", "Top"};
  static_assert(std::size(kNames) == kCameraModeCount, "a name for every camera mode");
  return kNames[static_cast<int>(mode)];
}

void DriveCamera::OnCreated() {
  if (!camera) camera = gameObject().GetComponent<engine::Camera>();
  OnCameraCreated();
  if (changeCameraButton) {
    engine::Ref<DriveCamera> self = this;
    changeCameraButton->AddListener([self] {
      if (self) self->ChangeCamera();
    });
  }
}

// Wraps round: from Top, (5 + 1) % 6 gives 0, ThirdPerson.
void DriveCamera::ChangeCamera() { SetMode(static_cast<CameraMode>((static_cast<int>(mode) + 1) % kCameraModeCount)); }

void DriveCamera::SetMode(CameraMode next) {
  mode = next;
  chaseKnown_ = false;
  fixedKnown_ = false;
}

CarController* DriveCamera::target() const {
  CarController* car = VehicleSceneManager::Instance(scene()).activePlayerVehicle();
  return car && car->gameObject().activeInHierarchy() ? car : nullptr;
}

// Yaw is 0 along +z and pitch is positive looking down: an eye 10 m behind and 10 m above the
// point gets 45 degrees. The clamp keeps rounding from pushing asin out of its domain.
void DriveCamera::LookAt(engine::Vec3 eye, engine::Vec3 point) {
  engine::Vec3 d = engine::Normalized(point - eye);
  float yaw = std::atan2(d.x, d.z) * kDegrees;
  float pitch = std::asin(std::clamp(-d.y, -1.0f, 1.0f)) * kDegrees;
  gameObject().SetPosition(eye);
  gameObject().SetRotation(engine::Quat::Euler({pitch, yaw, 0}));
}

void DriveCamera::OnLateFrame() {
  const engine::Input& in = engine().input();
  if (in.GetKeyDown("c") || in.GetKeyDown("joy_y")) ChangeCamera();
  if (target()) BeforeCameraMode();
}

void DriveCamera::OnBeforeDraw() {
  CarController* car = target();
  if (!car) return;
  const double now = engine().time().unscaledTime;
  // The first placing has no earlier time to measure from, so it counts as zero seconds.
  const float dt = placedAt_ < 0 ? 0.0f : static_cast<float>(now - placedAt_);
  placedAt_ = now;
  Place(*car, dt);
}

void DriveCamera::Place(const CarController& car, float dt) {
  const engine::GameObject& root = car.gameObject();
  const engine::Vec3 at = root.position();
  const engine::Vec3 ahead = Flat(root.forward());
  switch (mode) {
    case CameraMode::ThirdPerson: {
      engine::Vec3 want = at - ahead * followDistance + engine::Vec3{0, followHeight, 0};
      if (!chaseKnown_) chasePosition_ = want;
      chaseKnown_ = true;
      // Closes a share of the gap: at lag 6 and 1/60 s, a tenth. The cap of 1 stops a long pause
      // between pictures from overshooting.
      chasePosition_ = chasePosition_ + (want - chasePosition_) * std::min(1.0f, followLag * dt);
      LookAt(chasePosition_, at + engine::Vec3{0, followHeight * 0.45f, 0} + ahead * 2.0f);
      break;
    }
    case CameraMode::FirstPerson: {
      const engine::GameObject* eye = root.FindChild("Cabin/DriverEye");
      engine::Vec3 p = eye ? eye->position() : at + engine::Vec3{0, 1.2f, 0};
      gameObject().SetPosition(p);
      gameObject().SetRotation(eye ? eye->rotation() : root.rotation());
      break;
    }
    case CameraMode::Wheel: {
      const engine::GameObject* wheel = root.FindChild("Wheel_FL");
      engine::Vec3 side = wheel ? wheel->position() : at - root.right() * 1.0f;
      engine::Vec3 p = side - root.right() * 0.35f + root.up() * 0.25f + root.forward() * 0.6f;
      gameObject().SetPosition(p);
      gameObject().SetRotation(root.rotation());
      break;
    }
    case CameraMode::Fixed: {
      // At range 45 the spot lies 27 m ahead, so a car going straight covers about 72 m before a
      // new one is picked.
      if (!fixedKnown_ || (fixedSpot_ - at).Length() > fixedRange) {
        // A new spot ahead of the car and a lane to its left, so it drives past: over the
        // road itself, since beyond the kerb on the right stand the city's buildings.
        fixedSpot_ = at + ahead * (fixedRange * 0.6f) - root.right() * 4.0f + engine::Vec3{0, 2.5f, 0};
        fixedKnown_ = true;
      }
      LookAt(fixedSpot_, at + engine::Vec3{0, 1, 0});
      break;
    }
    case CameraMode::Cinematic: {
      // 18 degrees a second, a full circle in 20 s; the angle carries over when the mode is left
      // and chosen again.
      orbit_ += dt * 18;
      float a = orbit_ / kDegrees;
      engine::Vec3 p = at + engine::Vec3{std::sin(a) * cinematicRadius, 2.8f, std::cos(a) * cinematicRadius};
      LookAt(p, at + engine::Vec3{0, 0.8f, 0});
      break;
    }
    case CameraMode::Top: {
      // The half metre back keeps a horizontal part in the view direction, from which LookAt takes
      // the car's heading as yaw; straight down there would be none.
      engine::Vec3 p = at + engine::Vec3{0, topHeight, 0} - ahead * 0.5f;
      LookAt(p, at);
      break;
    }
  }
}

void DriveCamera::Describe(engine::Fields& fields) const {
  fields.Add("mode", static_cast<int>(mode));
  fields.Add("modeName", CameraModeName(mode));
  fields.Add("followDistance", followDistance);
  fields.Add("followHeight", followHeight);
  fields.Add("farDistance", camera ? camera->farClip : 0.0f);
}

}  // namespace vehicle
