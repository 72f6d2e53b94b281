/*
 * Simulates car wheels as ray casts that put spring, damper and tyre forces on a Bullet body.
 * DriveWheels first finds each wheel's ground and load, then works out grip, spin and forces in a
 * second pass that needs the count of grounded wheels. Results stay in each wheel's slot, where
 * the component's getters read them until the next step.
 */
#include "engine/physics/wheel_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kRollingResistance = 0.015f;  // of the load
constexpr float kBumpStop = 10;               // times the spring, past the full travel
constexpr float kMaxSpin = 400;               // rad/s

float SignOf(float v) { return v < 0 ? -1.0f : 1.0f; }

// The mass the body shows to a push along `dir` at `offset` from its centre of mass.
float EffectiveMass(const btRigidBody& body, const btVector3& offset, const btVector3& dir) {
  // A push off the centre also turns the body, which adds to the inverse mass, so the body seems
  // lighter there. A body with no inverse mass or inertia gives 0 here, not a division by zero.
  btVector3 arm = offset.cross(dir);
  float inverse = body.getInvMass() + arm.dot(body.getInvInertiaTensorWorld() * arm);
  return inverse > 0 ? 1.0f / inverse : 0.0f;
}

}  // namespace

// dt must be above zero, because the braking and grip forces divide by it.
void PhysicsWorld::Impl::DriveWheels(BodySlot& slot, float dt) {
  btRigidBody& body = *slot.body;
  // A sleeping car wakes when driven or when its springs are changed (the suspension shop).
  bool wake = false;
  for (WheelSlot* ws : slot.wheels) {
    const WheelCollider& w = *ws->wheel;
    // One weighted sum stands for four settings, so a single compare per wheel notices an edit to
    // one of them.
    float held = w.radius + w.suspensionDistance * 3 + w.suspensionSpring * 7 + w.targetPosition * 11;
    wake = wake || w.motorTorque != 0 || held != ws->heldBy;
    ws->heldBy = held;
  }
  if (wake) body.activate(true);
  else if (!body.isActive()) return;
  const btTransform& pose = body.getWorldTransform();
  const btVector3 up = pose.getBasis().getColumn(1);
  const btVector3 forward = pose.getBasis().getColumn(2);
  // Bullet keeps a body's origin at its centre of mass, and its force and velocity calls take
  // positions relative to that point.
  const btVector3 com = pose.getOrigin();
  const uint32_t mask = layerMasks[slot.layer & 31];

  // First the suspension of every wheel, since each tyre's share of the car depends on
  // how many wheels are on the ground.
  struct Contact {
    btVector3 point, normal, velocity;
    float load;
    Rigidbody* ground;
  };
  // Filled only for grounded wheels; the second pass checks ws.grounded before it reads an entry.
  Contact contacts[16];
  int grounded = 0;
  const std::size_t count = std::min<std::size_t>(slot.wheels.size(), 16);
  for (std::size_t i = 0; i < count; ++i) {
    WheelSlot& ws = *slot.wheels[i];
    WheelCollider& w = *ws.wheel;
    GameObject& holder = w.gameObject();
    // The mount is kept in the body's space and worked out again only when the holder's local
    // position changes.
    if (holder.localPosition() != ws.mountedAt) {
      ws.mountedAt = holder.localPosition();
      ws.mount = pose.invXform(ToBt(holder.position()));
    }
    float travel = std::max(w.suspensionDistance, 0.0f);
    float radius = std::max(w.radius, 0.01f);
    btVector3 top = pose * ws.mount;
    btVector3 bottom = top - up * (travel + radius);
    RaycastHit hit;
    btScalar fraction = 1;
    ws.grounded = Cast(top, bottom, mask, &body, hit, fraction);
    if (!ws.grounded) {
      ws.travel = travel;
      continue;
    }
    // With travel 0.3 and radius 0.35 the ray is 0.65 long. A hit at fraction 0.7 gives reach
    // 0.455 and travel 0.105; with the rest point at 0.15, a spring of 35000 pushes with 1575 N
    // before damping.
    float reach = fraction * (travel + radius);
    ws.travel = std::clamp(reach - radius, 0.0f, travel);
    Contact& c = contacts[i];
    c.point = ToBt(hit.point);
    c.normal = ToBt(hit.normal);
    c.velocity = body.getVelocityInLocalPoint(c.point - com);
    c.ground = hit.rigidbody;
    // Speeds are taken relative to the ground, so a wheel standing on a moving body doesn't count
    // as sliding.
    if (c.ground) c.velocity -= ToBt(c.ground->PointVelocity(hit.point));
    float rest = travel * (1 - std::clamp(w.targetPosition, 0.0f, 1.0f));
    float closing = -c.velocity.dot(up);
    float load = w.suspensionSpring * (rest - ws.travel) + w.suspensionDamper * closing;
    // ws.travel is already clamped to 0 here, so the plain spring can't grow further. This stiffer
    // term takes over: 0.01 m too deep adds 3500 N at a spring of 35000.
    if (reach < radius) load += kBumpStop * w.suspensionSpring * (radius - reach);
    // A fast rebound can make the damper term outweigh the spring; without the clamp the wheel
    // would pull the body down.
    c.load = std::max(load, 0.0f);
    ws.hit.collider = hit.collider;
    ++grounded;
  }

  for (std::size_t i = 0; i < count; ++i) {
    WheelSlot& ws = *slot.wheels[i];
    WheelCollider& w = *ws.wheel;
    float radius = std::max(w.radius, 0.01f);
    // Inertia of a solid disc, with a floor because the spin updates divide by it.
    float inertia = std::max(0.5f * w.mass * radius * radius, 1e-3f);
    float brake = std::max(w.brakeTorque, 0.0f);
    if (!ws.grounded) {
      ws.spin += w.motorTorque / inertia * dt;
      // The brake takes from the size of the spin and stops at zero, so it can't turn the wheel
      // backwards.
      float slowed = std::max(std::fabs(ws.spin) - brake / inertia * dt, 0.0f);
      ws.spin = std::clamp(SignOf(ws.spin) * slowed * 0.99f, -kMaxSpin, kMaxSpin);
      ws.spinAngle = std::fmod(ws.spinAngle + ws.spin * dt * 180 / kPi + 360, 360.0f);
      continue;
    }
    const Contact& c = contacts[i];
    btVector3 steered = forward.rotate(up, w.steerAngle * kPi / 180);
    // Removes the part pointing into the ground, so the tyre pushes along the surface. If almost
    // nothing is left, the steered direction is used, as a zero vector can't be normalized.
    btVector3 along = steered - c.normal * steered.dot(c.normal);
    if (along.length2() < 1e-8f) along = steered;
    along.normalize();
    btVector3 across = c.normal.cross(along).normalized();
    float vLong = c.velocity.dot(along);
    float vLat = c.velocity.dot(across);
    btVector3 offset = c.point - com;
    // Each grounded wheel answers for an equal part of the car; otherwise four wheels would each
    // cancel the whole slide and overshoot. A wheel that gets here is grounded, so the count is at
    // least 1.
    float share = 1.0f / static_cast<float>(grounded);
    float massLong = EffectiveMass(body, offset, along) * share;
    float massLat = EffectiveMass(body, offset, across) * share;

    // Brakes and rolling resistance slow the car down to a stop, never backwards.
    float drive = w.motorTorque / radius;
    float resist = brake / radius + kRollingResistance * c.load;
    // The speed after this step if only the motor acted. Resistance opposes it and is capped at
    // the force that just stops it: 0.1 m/s with a mass of 300 and dt 0.02 caps at 1500 N.
    float coasting = vLong + drive * dt / std::max(massLong, 1e-3f);
    float fx = drive - SignOf(coasting) * std::min(resist, std::fabs(coasting) * massLong / dt);
    // Sideways the tyre grips to cancel its sliding in one step.
    float fy = -vLat * massLat / dt;
    float demandX = fx;
    float maxX = std::max(w.forwardFriction, 0.0f) * c.load;
    float maxY = std::max(w.sidewaysFriction, 0.0f) * c.load;
    // Both directions share one grip budget, an ellipse. Demands of 3 and 4 times their limits
    // give used = 25 and scale 0.2, leaving 0.6 and 0.8 of the limits. An axis without grip counts
    // any demand as huge.
    float ex = maxX > 0 ? fx / maxX : (fx != 0 ? 1e9f : 0);
    float ey = maxY > 0 ? fy / maxY : (fy != 0 ? 1e9f : 0);
    float used = ex * ex + ey * ey;
    bool slipping = used > 1;
    if (slipping) {
      float scale = 1 / std::sqrt(used);
      fx = maxX > 0 ? fx * scale : 0;
      fy = maxY > 0 ? fy * scale : 0;
    }

    // The wheel rolls with the ground if the tyre delivered the lengthwise force asked for, even
    // during a sideways slide with no such demand.
    if (!slipping || std::fabs(fx) >= std::fabs(demandX) * 0.999f) {
      ws.spin = vLong / radius;
    } else if (std::fabs(drive) > resist) {
      // Wheelspin: what the road cannot take spins the wheel up.
      float rolling = vLong / radius;
      ws.spin += (w.motorTorque - fx * radius - SignOf(ws.spin) * brake) / inertia * dt;
      // Keeps a driven wheel from turning slower than the road in the direction of drive.
      if (SignOf(drive) * (ws.spin - rolling) < 0) ws.spin = rolling;
    } else {
      ws.spin = 0;  // locked
    }
    ws.spin = std::clamp(ws.spin, -kMaxSpin, kMaxSpin);
    ws.spinAngle = std::fmod(ws.spinAngle + ws.spin * dt * 180 / kPi + 360, 360.0f);

    ws.hit.point = FromBt(c.point);
    ws.hit.normal = FromBt(c.normal);
    ws.hit.forwardDir = FromBt(along);
    ws.hit.sidewaysDir = FromBt(across);
    // The floor of 1 m/s keeps the slip finite when the car is nearly still.
    ws.hit.forwardSlip = (ws.spin * radius - vLong) / std::max(std::fabs(vLong), 1.0f);
    ws.hit.sidewaysSlip = vLat / std::max(std::fabs(vLong), 1.0f);
    ws.hit.force = c.load;

    // A kinematic body takes no forces, but its wheels still report spin and ground contact.
    if (slot.kinematic) continue;
    btVector3 tyre = along * fx + across * fy;
    btVector3 suspension = up * c.load;
    body.applyForce(suspension, offset);
    body.applyForce(tyre, offset + up * w.forceAppPointDistance);
    // The ground body gets the equal and opposite force, so a car weighs on what it stands on.
    if (c.ground && !c.ground->kinematic) c.ground->AddForceAtPosition(FromBt(-(tyre + suspension)), ws.hit.point);
  }
}

// --- the component ----------------------------------------------------------------

void WheelCollider::OnEnabled() { scene().physics().AddWheel(*this); }
void WheelCollider::OnDisabled() { scene().physics().RemoveWheel(*this); }
void WheelCollider::OnDestroyed() { scene().physics().RemoveWheel(*this); }

Rigidbody* WheelCollider::attachedRigidbody() const {
  return slot_ && slot_->body ? slot_->body->rigidbody : nullptr;
}

// A slot may exist without a body; such a wheel counts as being in the air.
bool WheelCollider::isGrounded() const { return slot_ && slot_->body && slot_->grounded; }

float WheelCollider::compression() const {
  if (!isGrounded()) return 0;
  float travel = std::max(suspensionDistance, 0.0f);
  // A wheel without travel can't divide by it and reads as fully pushed in while grounded.
  return travel > 0 ? std::clamp(1 - slot_->travel / travel, 0.0f, 1.0f) : 1.0f;
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!isGrounded()) return false;
  hit = slot_->hit;
  return true;
}

float WheelCollider::rpm() const { return slot_ ? slot_->spin * 60 / (2 * kPi) : 0; }

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
  const GameObject& holder = gameObject();
  Rigidbody* body = attachedRigidbody();
  // The hub slides along the body's up axis, the same line the ray follows, even if the holder is
  // tilted.
  Vec3 up = body ? body->gameObject().up() : holder.up();
  float travel = slot_ ? slot_->travel : std::max(suspensionDistance, 0.0f);
  position = holder.position() - up * travel;
  float spin = slot_ ? slot_->spinAngle : 0;
  // Spin is applied first, about the wheel's own axle, and steering then turns that axle; the
  // other order would make the steering axis roll with the wheel.
  rotation = holder.rotation() * Quat::AngleAxis(steerAngle, {0, 1, 0}) * Quat::AngleAxis(spin, {1, 0, 0});
}

void WheelCollider::Describe(Fields& fields) const {
  fields.Add("grounded", isGrounded());
  fields.Add("compression", compression());
  fields.Add("rpm", rpm());
  fields.Add("motorTorque", motorTorque);
  fields.Add("brakeTorque", brakeTorque);
  fields.Add("steerAngle", steerAngle);
  fields.Add("suspensionDistance", suspensionDistance);
}

}  // namespace engine
