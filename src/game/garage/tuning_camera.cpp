/*
 * Orbits, zooms and pans a camera around a target. Init takes the distance and the angles from the
 * current pose; OnLateFrame then lets the mouse change desired values and eases the current ones
 * toward them. The position is computed last, from the target, the rotation and the current
 * distance, so the rotation must be settled before it.
 */
#include "game/garage/tuning_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/scene.h"

namespace game {
namespace {

// An Euler angle in (-180, 180].
float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

// Normalised linear interpolation, along the shorter way round.
engine::Quat Nlerp(engine::Quat a, engine::Quat b, float t) {
  // A quaternion and its negative are the same rotation; a negative dot product means that the
  // other sign is nearer.
  if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0) b = {-b.x, -b.y, -b.z, -b.w};
  engine::Quat q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  const float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  return len > 0 ? engine::Quat{q.x / len, q.y / len, q.z / len, q.w / len} : b;
}

}  // namespace

float TuningCamera::ClampAngle(float angle, float min, float max) {
  // Takes off a single turn before clamping: 370 with limits 0 to 80 becomes 10 rather than 80.
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return std::clamp(angle, min, max);
}

void TuningCamera::Init() {
  engine::GameObject& self = gameObject();
  if (!target) {
    engine::GameObject& made = scene().CreateObject("Cam Target");
    // Placing the new target straight ahead keeps the view unchanged, and the distance measured
    // below comes out as configured.
    made.SetPosition(self.position() + self.forward() * distance);
    target = &made;
  }
  distance = (self.position() - target->position()).Length();
  currentDistance = desiredDistance = distance;
  position = self.position();
  rotation = currentRotation = desiredRotation = self.rotation();
  // The orbit angles are the camera's own yaw and pitch, so that the first drag goes on
  // from the view on screen instead of jumping.
  const engine::Vec3 euler = self.rotation().EulerAngles();
  xDeg = Signed(euler.y);
  // An upward pitch read as 350 becomes -10; left at 350 it would be clamped to the upper limit on
  // the first drag.
  yDeg = Signed(euler.x);
}

void TuningCamera::OnLateFrame() {
  auto& input = engine().input();
  const float dt = engine().time().deltaTime;
  engine::GameObject& self = gameObject();
  const bool turning = input.GetMouseButton(0);
  const bool middle = input.GetMouseButton(2);

  // The step scales with the distance, so zooming slows near the target: axis 1, dt 0.02 and
  // zoomRate 40 take 0.4 off a distance of 4.
  if (middle) desiredDistance += input.GetAxis("MouY") * dt * static_cast<float>(zoomRate) * -0.125f *
                                 std::fabs(desiredDistance);
  if (turning) {
    xDeg += input.GetAxis("MouX") * xSpeed * 0.02f;
    yDeg -= input.GetAxis("MouY") * ySpeed * 0.02f;
    yDeg = ClampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
    desiredRotation = engine::Quat::Euler({yDeg, xDeg, 0});
    currentRotation = self.rotation();
    // The factor is capped at 1 so that a long frame lands on the goal instead of overshooting it.
    rotation = Nlerp(currentRotation, desiredRotation, std::clamp(dt * zoomDampening, 0.0f, 1.0f));
    self.SetRotation(rotation);
  } else if (middle && target) {
    // Turning the target like the camera makes its right axis match the screen's, so the pan
    // follows the view.
    target->SetRotation(self.rotation());
    target->SetPosition(target->position() + target->right() * (-input.GetAxis("Mouse X") * panSpeed) +
                        self.up() * (-input.GetAxis("Mouse Y") * panSpeed));
  }

  desiredDistance = std::clamp(desiredDistance, minDistance, maxDistance);
  currentDistance += (desiredDistance - currentDistance) * std::clamp(dt * zoomDampening, 0.0f, 1.0f);
  if (!target) return;
  // Steps back along the view direction: a target at the origin, no rotation, distance 5 and no
  // offset put the camera at (0, 0, -5).
  position = target->position() - (rotation.Rotate({0, 0, 1}) * currentDistance + targetOffset);
  self.SetPosition(position);
}

void TuningCamera::Describe(engine::Fields& fields) const {
  fields.Add("xDeg", xDeg);
  fields.Add("yDeg", yDeg);
  fields.Add("desiredDistance", desiredDistance);
  fields.Add("currentDistance", currentDistance);
}

}  // namespace game
