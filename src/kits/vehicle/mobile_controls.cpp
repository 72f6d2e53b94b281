/*
 * Turns fingers and the mouse into driving inputs, and shows the widgets that fit the chosen kind
 * of control. Visibility is refreshed every frame, apart from polling, and a hidden widget reads
 * as untouched. Poll gathers the pointers once, tests the held controls against them, advances the
 * wheel and the stick, then takes the steering from the current kind. The wheel's angle and grab
 * carry over from one poll to the next, so a second poll in the same frame would spring the wheel
 * back twice.
 */
#include "kits/vehicle/mobile_controls.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/widget.h"
#include "kits/vehicle/vehicle_settings.h"

namespace vehicle {
namespace {

constexpr float kDegrees = 57.2957795f;

// Acts only on a change, so ShowKind can run every frame without repeated SetActive calls. An
// unset group is skipped.
void Show(const engine::Ref<engine::GameObject>& group, bool shown) {
  if (group && group->activeSelf() != shown) group->SetActive(shown);
}

// The rectangle's centre and its smaller half-side, in window pixels.
bool Circle(const engine::Ref<engine::Widget>& widget, engine::Vec2& centre, float& radius) {
  // This return leaves the outputs untouched; PushJoystick relies on that, testing a radius it
  // started at 0.
  if (!widget || !widget->gameObject().activeInHierarchy()) return false;
  centre = widget->screenRect.Center();
  radius = std::min(widget->screenRect.width, widget->screenRect.height) * 0.5f;
  return radius > 0;
}

}  // namespace

void MobileControls::OnCreated() {
  if (recenterButton) {
    // The listener tests its Ref on each tap, in case the button outlasts this component.
    engine::Ref<MobileControls> self = this;
    recenterButton->AddListener([self] {
      if (self) self->RecenterTilt();
    });
  }
  ShowKind();
}

void MobileControls::OnStart() { RecenterTilt(); }

void MobileControls::OnFrame() { ShowKind(); }

void MobileControls::RecenterTilt() { tiltNeutral_ = engine().input().GetAxis("Tilt"); }

void MobileControls::ShowKind() {
  const VehicleSettings& s = VehicleSettings::Of(engine());
  const bool mobile = s.controllerType == ControllerType::Mobile;
  const MobileController kind = s.mobileController;
  // The joystick carries gas and brake itself, so it is the one mobile kind without pedals.
  Show(pedals, mobile && kind != MobileController::Joystick);
  Show(steerButtons, mobile && kind == MobileController::TouchScreen);
  Show(tiltGroup, mobile && kind == MobileController::Gyro);
  Show(wheelGroup, mobile && kind == MobileController::SteeringWheel);
  Show(joystickGroup, mobile && kind == MobileController::Joystick);
  Show(handbrakeGroup, mobile);
}

std::vector<engine::Vec2> MobileControls::Pointers() const {
  const engine::Input& in = engine().input();
  std::vector<engine::Vec2> out;
  // A finger lifted this frame no longer holds anything.
  for (const engine::Touch& t : in.touches())
    if (t.phase != engine::TouchPhase::Ended) out.push_back(t.position);
  if (in.GetMouseButton(0)) out.push_back(in.mousePosition());
  return out;
}

// Only the present position counts, so a finger may slide onto a control to press it, and one
// finger holds both of two overlapping controls.
bool MobileControls::Held(const engine::Ref<engine::Widget>& widget, const std::vector<engine::Vec2>& pointers) {
  if (!widget || !widget->gameObject().activeInHierarchy()) return false;
  return std::any_of(pointers.begin(), pointers.end(),
                     [&](engine::Vec2 p) { return widget->screenRect.Contains(p); });
}

float MobileControls::TurnWheel(const std::vector<engine::Vec2>& pointers, float dt) {
  engine::Vec2 c;
  float r = 0;
  const engine::Vec2* finger = nullptr;
  if (Circle(steeringWheel, c, r)) {
    // The finger nearest the hub, if it is on the wheel (a grabbed wheel may be pulled
    // a little past its rim).
    float best = (wheelGrabbed_ ? 1.6f : 1.0f) * r;
    // `best` starts as the reach and shrinks to the distance of each nearer finger, so one pass
    // tests both.
    for (const engine::Vec2& p : pointers) {
      float d = (p - c).x * (p - c).x + (p - c).y * (p - c).y;
      if (std::sqrt(d) <= best) {
        best = std::sqrt(d);
        finger = &p;
      }
    }
  }
  // Near the hub a tiny movement swings the angle widely, so a finger within 12% of the radius
  // counts as letting go.
  if (finger && std::hypot(finger->x - c.x, finger->y - c.y) > r * 0.12f) {
    // Clockwise on screen (y grows downwards) is a turn to the right.
    float angle = std::atan2(finger->x - c.x, -(finger->y - c.y)) * kDegrees;
    // The first frame of a grab only records the angle, having no earlier one to measure from.
    if (wheelGrabbed_) {
      // Wraps the change to -180..180: going from 179 to -179 degrees is -358 raw, which becomes
      // +2 and keeps turning right.
      float delta = std::remainder(angle - lastFingerAngle_, 360.0f);
      wheelAngle_ = std::clamp(wheelAngle_ + delta, -wheelMaxAngle, wheelMaxAngle);
    }
    wheelGrabbed_ = true;
    lastFingerAngle_ = angle;
  } else {
    wheelGrabbed_ = false;
    float back = wheelReturnSpeed * dt;
    // Stops at 0 rather than overshooting: at 540 degrees per second and a 0.02 s frame the step
    // is 10.8, so 100 becomes 89.2 and 8 becomes 0.
    wheelAngle_ = std::fabs(wheelAngle_) <= back ? 0 : wheelAngle_ - std::copysign(back, wheelAngle_);
  }
  if (steeringWheel) steeringWheel->rotation = wheelAngle_;
  return wheelMaxAngle > 0 ? wheelAngle_ / wheelMaxAngle : 0;
}

engine::Vec2 MobileControls::PushJoystick(const std::vector<engine::Vec2>& pointers) {
  engine::Vec2 c, push{};
  float r = 0;
  if (Circle(joystick, c, r)) {
    for (const engine::Vec2& p : pointers) {
      engine::Vec2 d = (p - c) * (1.0f / r);
      float len = std::hypot(d.x, d.y);
      // A finger up to a quarter past the rim still steers, with its push cut to length 1 below.
      // The first pointer in reach wins, and touches come before the mouse.
      if (len > 1.25f) continue;
      push = len > 1 ? d * (1.0f / len) : d;
      break;
    }
  }
  // The radius is in window pixels, hence the division by the interface scale. With no finger the
  // push is zero and the knob returns to the centre.
  if (joystickKnob && r > 0) joystickKnob->position = push * (r * 0.6f / engine().ui().scale());
  return push;
}

DriveInputs MobileControls::Poll() {
  const VehicleSettings& s = VehicleSettings::Of(engine());
  const std::vector<engine::Vec2> pointers = Pointers();
  // Unscaled time lets the wheel spring back at its usual rate when game time is slowed or paused.
  const float dt = engine().time().unscaledDeltaTime;
  DriveInputs d;
  d.throttle = Held(gasPedal, pointers) ? 1.0f : 0.0f;
  d.brake = Held(brakePedal, pointers) ? 1.0f : 0.0f;
  d.handbrake = Held(handbrakeButton, pointers);
  d.horn = Held(hornButton, pointers);
  // Runs whatever the kind, so a wheel hidden while turned still springs back.
  float wheel = TurnWheel(pointers, dt);
  engine::Vec2 stick = PushJoystick(pointers);
  lastSteer_ = 0;
  if (s.controllerType != ControllerType::Mobile) return d;
  switch (s.mobileController) {
    case MobileController::TouchScreen:
      d.steer = (Held(rightButton, pointers) ? 1.0f : 0.0f) - (Held(leftButton, pointers) ? 1.0f : 0.0f);
      break;
    case MobileController::Gyro: {
      // With a neutral of 0.2 and full lock at 0.45, a reading of 0.425 steers 0.225 / 0.45 = 0.5.
      // The floor of 0.05 keeps a zero setting from dividing by zero.
      float tilt = engine().input().GetAxis("Tilt") - tiltNeutral_;
      d.steer = std::clamp(tilt / std::max(s.tiltFullLock, 0.05f), -1.0f, 1.0f);
      break;
    }
    case MobileController::SteeringWheel:
      d.steer = wheel;
      break;
    case MobileController::Joystick:
      d.steer = stick.x;
      // Screen y grows downwards, so pushing the stick up gives a negative y and becomes gas.
      d.throttle = std::max(0.0f, -stick.y);
      d.brake = std::max(0.0f, stick.y);
      break;
  }
  lastSteer_ = d.steer;
  return d;
}

void MobileControls::Describe(engine::Fields& fields) const {
  fields.Add("tiltNeutral", tiltNeutral_);
  fields.Add("wheelAngle", wheelAngle_);
}

}  // namespace vehicle
