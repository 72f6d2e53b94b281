#pragma once
// The inside of a car model for the first-person view: a seat, the dashboard with its
// instrument cluster, the steering-wheel model and the driver's hands on it, and the
// point the driver looks from.
//
//   Cabin
//     Seat, CabinDash, Gauges
//     SteeringWheel         turns about its own local Y axis (its column)
//       Hands               the driver's hands on the rim
//     DriverEye             where the first-person camera sits
#include <functional>
#include <optional>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/scene.h"

namespace content {

// Where the cabin sits in a car model's space (metres; +Z forward, the driver on the left).
struct CabinFrame {
  engine::Vec3 eye;       // the driver's eyes
  float floorY = 0.3f;    // the cabin floor
  float beltY = 0.9f;     // the height of the window line, where the dashboard's top is
  float dashZ = 0.6f;     // the dashboard's face
  float dashFrontZ = 1;   // as far forward as the dashboard may reach: the windscreen's foot
  float halfWidth = 0.7f; // inside half-width at the driver's seat
  float scale = 1;        // 1 for cars; trucks' parts are larger
  float eyePitch = 0;     // degrees the driver looks down (a truck's high seat)
  float wheelDrop = 0.12f; // the wheel's hub under the window line, before scaling
  // How high the inside of the roof is over a point (x, z) of the car's plan; the seat
  // is made no taller than fits under it (a coupe's roof falls away behind the head).
  std::function<float(float x, float z)> roofAt;
  // The seat's height scale under that roof (SeatHeightScale), once worked out: it takes a
  // few milliseconds, so car models keep it with the frame of their shape.
  std::optional<float> seatHeightScale;
};

// The frame's scale, or less where the roof comes lower than a few centimetres over any
// point of the seat.
float SeatHeightScale(const CabinFrame& frame);

engine::GameObject& BuildCabin(engine::Scene& scene, engine::GameObject& carRoot, const CabinFrame& frame);

// A needle on one of the cluster's two dials (0 the left, 1 the right) of a cabin made by
// BuildCabin. The needle's own orientation is the dial's tilt `tiltX`, `tiltY` (degrees)
// and then its turn about Z: it lies flat on the dial face whatever the tilt, at rest
// pointing to the dial's zero (lower left) and sweeping clockwise, as the driver sees
// it, as its Z angle goes negative.
engine::GameObject& AddDialNeedle(engine::Scene& scene, engine::GameObject& cabin, int dial, float tiltX, float tiltY);

}  // namespace content
