// What a car bumps into, kept simpler than what it sees: boxes round buildings, kerbs,
// walls and parked things, and the landing's slopes. Each area's solids become one
// static triangle mesh; the ground is one flat box under the whole map.
#include <cmath>

#include "scenes/city/builders.h"
#include "scenes/city/city_layout.h"

namespace scenes::city {

using engine::Vec3;

namespace {

// The underside is asked for here, since Box leaves it out by default, so each obstacle is a
// closed box with all six faces.
void Solid(Scenery& s, Vec3 centre, Vec3 size) { s.Box(centre, size, Paint::Concrete, Paint::Concrete, true); }

// Builds the kerb as a collision ring that mirrors AddBlock in streets.cpp: the strips and the 16
// m gaps (kGate each side of centre) have to agree in both, or cars would hit kerbs they can't
// see. East and west strips stop at `inner`, and the other two run the full width and take the
// corners, so no two strips overlap.
void BlockSolids(Scenery& s, const Placement& p) {
  const float h = kKerbHeight, half = p.size.x / 2, inner = half - kSidewalk;
  if (p.style == kPaved) {
    Solid(s, {0, h / 2, 0}, {p.size.x, h, p.size.z});
    return;
  }
  constexpr float kGate = 8;
  auto strip = [&](float x0, float z0, float x1, float z1) {
    Solid(s, {(x0 + x1) / 2, h / 2, (z0 + z1) / 2}, {x1 - x0, h, z1 - z0});
  };
  for (int side : {-1, 1}) {
    strip(side > 0 ? inner : -half, -inner, side > 0 ? half : -inner, inner);
    // Puts the nearer edge in z0 for both sides, which keeps the strip's depth z1 - z0 positive.
    const float z0 = side > 0 ? inner : -half, z1 = side > 0 ? half : -inner;
    if (side > 0 || p.style == kRingThrough) {
      strip(-half, z0, -kGate, z1);
      strip(kGate, z0, half, z1);
    } else {
      strip(-half, z0, half, z1);
    }
  }
}

// The walls of a lot, `half` from its centre, open at local +Z (and -Z when `through`).
void LotWalls(Scenery& s, float half, float height, float thickness, bool through) {
  constexpr float kGate = 8;
  const float side = half - kGate;
  Solid(s, {-half, height / 2, 0}, {thickness, height, 2 * half});
  Solid(s, {half, height / 2, 0}, {thickness, height, 2 * half});
  for (float x : {-(kGate + side / 2), kGate + side / 2}) Solid(s, {x, height / 2, half}, {side, height, thickness});
  if (through) {
    for (float x : {-(kGate + side / 2), kGate + side / 2}) Solid(s, {x, height / 2, -half}, {side, height, thickness});
  } else {
    Solid(s, {0, height / 2, -half}, {2 * half, height, thickness});
  }
}

}  // namespace

// Adds one placement's obstacles in the frame already set on the Scenery, so the caller sets that
// first. Kinds without a case add nothing.
void AddSolids(Scenery& s, const Placement& p) {
  switch (p.what) {
    case What::Block: BlockSolids(s, p); break;
    case What::Building: Solid(s, {0, p.size.y / 2, 0}, {p.size.x, p.size.y, p.size.z}); break;
    case What::Tree: Solid(s, {0, 1.5f, 0}, {0.4f, 3, 0.4f}); break;
    case What::StreetLight: Solid(s, {0, 3.6f, 0}, {0.25f, 7.2f, 0.25f}); break;
    case What::ParkedCar: Solid(s, {0, 0.8f, 0}, {1.8f, 1.2f, 4.3f}); break;
    case What::Container: Solid(s, {0, p.size.y / 2, 0}, p.size); break;
    case What::Yard:
      LotWalls(s, p.size.x / 2 - 0.5f, 2.4f, 0.15f, false);
      Solid(s, {p.size.x / 2 - 6.5f, 1.6f, p.size.x / 2 - 4.5f}, {9, 3.2f, 5});
      break;
    case What::FuelStation: {
      const float half = p.size.x / 2;
      for (float x : {-9.0f, 9.0f})
        for (float z : {half - 19, half - 9}) Solid(s, {x, 2.6f, z}, {0.5f, 5.2f, 0.5f});
      for (float x : {-4.0f, 4.0f}) Solid(s, {x, 0.9f, half - 14}, {1.6f, 1.8f, 7});
      Solid(s, {0, 2, -half + 7}, {20, 4, 10});
      break;
    }
    case What::DriftLot: LotWalls(s, p.size.x / 2 - 0.6f, 0.8f, 1, true); break;
    case What::Landing: {
      const float w = p.size.x / 2, h = p.size.y;
      const float z1 = kLandingBack, z2 = z1 + kLandingTop, z3 = z2 + kLandingLength;
      // The profile along local Z rises from the ground at 0 to full height at z1, stays level to
      // z2 and falls back to the ground at z3. Neighbouring quads share their edge positions, so
      // wheels meet no step.
      s.Quad({-w, h, z1}, {w, h, z1}, {w, 0, 0}, {-w, 0, 0}, {0, 1, -0.2f}, Paint::Concrete);
      s.Quad({-w, h, z2}, {w, h, z2}, {w, h, z1}, {-w, h, z1}, {0, 1, 0}, Paint::Concrete);
      s.Quad({-w, 0, z3}, {w, 0, z3}, {w, h, z2}, {-w, h, z2}, {0, 1, 0.1f}, Paint::Concrete);
      for (float x : {-w, w}) s.Quad({x, h, z1}, {x, h, z2}, {x, 0, z2}, {x, 0, z1}, {x, 0, 0}, Paint::Concrete);
      break;
    }
    case What::Ramp: {  // in the ramp object's own frame
      const float w = p.size.x / 2, h = p.size.y, l = p.size.z / 2;
      // The slope starts at ground level at -l and reaches full height at +l, where an upright
      // face closes it; the two triangles fill the sides.
      s.Quad({-w, h, l}, {w, h, l}, {w, 0, -l}, {-w, 0, -l}, {0, 1, 0}, Paint::Concrete);
      s.Quad({w, h, l}, {-w, h, l}, {-w, 0, l}, {w, 0, l}, {0, 0, 1}, Paint::Concrete);
      for (float x : {-w, w}) s.Triangle({x, 0, -l}, {x, h, l}, {x, 0, l}, {x, 0, 0}, Paint::Concrete);
      break;
    }
    default: break;
  }
}

}  // namespace scenes::city
