// The named places: the freight yards, the fuel stations, the drift lot, the jump ramp
// and its landing.
#include <algorithm>
#include <cmath>

#include "scenes/city/builders.h"
#include "scenes/city/city_layout.h"

namespace scenes::city {

using engine::Vec3;

namespace {

constexpr float kGateHalf = 8;

// A fence along the lot's edge, `half` metres from the centre, open at local +Z (and at
// -Z when `through`).
void Fence(Scenery& s, float half, float height, bool through) {
  auto run = [&](Vec3 from, Vec3 to) {
    Vec3 d = to - from;
    float length = d.Length();
    bool alongX = std::fabs(d.x) > std::fabs(d.z);
    int posts = static_cast<int>(length / 4.0f);
    for (int i = 0; i <= posts; ++i) {
      Vec3 at = from + d * (static_cast<float>(i) / posts);
      s.Box({at.x, height / 2, at.z}, {0.12f, height, 0.12f}, Paint::Fence);
    }
    Vec3 mid = (from + to) * 0.5f;
    for (float y : {0.5f, height * 0.55f, height - 0.1f})
      s.Box({mid.x, y, mid.z}, alongX ? Vec3{length, 0.08f, 0.05f} : Vec3{0.05f, 0.08f, length}, Paint::Fence);
  };
  run({-half, 0, -half}, {-half, 0, half});
  run({half, 0, -half}, {half, 0, half});
  run({-half, 0, half}, {-kGateHalf, 0, half});
  run({kGateHalf, 0, half}, {half, 0, half});
  if (through) {
    run({-half, 0, -half}, {-kGateHalf, 0, -half});
    run({kGateHalf, 0, -half}, {half, 0, -half});
  } else {
    run({-half, 0, -half}, {half, 0, -half});
  }
}

// A sign on two posts over a gateway at local z.
void GateSign(Scenery& s, float z, float span, float height, const std::string& label) {
  for (float x : {-span / 2, span / 2}) s.Box({x, height / 2, z}, {0.3f, height, 0.3f}, Paint::Pole);
  AddSignBoard(s, {0, height - 0.9f, z}, 12, 1.5f, label);
}

}  // namespace

void AddSignBoard(Scenery& s, Vec3 c, float width, float height, const std::string& label) {
  const float w = width / 2, h = height / 2, t = 0.15f;
  s.Box(c, {width, height, 2 * t}, Paint::SignBack, Paint::SignBack, true);
  if (!HasSign(label)) return;  // a plain board
  const UvRect uv = SignUv(label);
  const float zf = c.z + t + 0.01f, zb = c.z - t - 0.01f;
  s.Quad({c.x + w, c.y + h, zf}, {c.x - w, c.y + h, zf}, {c.x - w, c.y - h, zf}, {c.x + w, c.y - h, zf}, {0, 0, 1}, uv);
  s.Quad({c.x - w, c.y + h, zb}, {c.x + w, c.y + h, zb}, {c.x + w, c.y - h, zb}, {c.x - w, c.y - h, zb}, {0, 0, -1}, uv);
}

// A freight yard: a fenced lot of stained concrete with its gate at local +Z, the
// company's name over the gate, an office by the gate, pallets stacked by the fence and
// a floodlight mast. The middle stays free for loading.
void AddYard(Scenery& s, const Placement& p) {
  const float lot = p.size.x / 2, half = lot - 0.5f;
  s.TiledGround(-lot, -lot, lot, lot, 0.01f, {Tile::YardConcrete}, Paint::LotConcrete);
  Fence(s, half, 2.4f, false);
  GateSign(s, half + 0.4f, 2 * kGateHalf + 1, 6.5f, p.label);
  s.Box({half - 6, 1.6f, half - 4}, {9, 3.2f, 5}, Paint::Kiosk, Paint::RoofDark);
  s.Box({half - 6, 1.5f, half - 6.52f}, {6, 1.2f, 0.05f}, Paint::Glass);
  // Bays painted on the lot.
  for (int i = -2; i <= 2; ++i) s.Ground(i * 7.0f - 0.1f, -12, i * 7.0f + 0.1f, 6, 0.03f, Paint::LineYellow);
  s.Ground(-14.1f, 6, 14.1f, 6.2f, 0.03f, Paint::LineYellow);
  s.Fine([&] {
    // Pallets, some loaded with sacks, along the west fence.
    for (int n = 0; n < 5; ++n) {
      const float z = -half + 10 + n * 2.2f, layers = 1 + static_cast<float>(n % 3);
      s.Box({-half + 1.5f, 0.07f * layers, z}, {1.2f, 0.14f * layers, 1.0f}, Paint::Wood);
      if (n % 2 == 0) s.Box({-half + 1.5f, 0.14f * layers + 0.35f, z}, {1.0f, 0.7f, 0.9f}, Paint::Khaki);
    }
    // A floodlight mast by the office.
    s.Box({half - 1.5f, 5, half - 9}, {0.25f, 10, 0.25f}, Paint::Pole);
    s.Box({half - 1.5f, 10, half - 9.6f}, {1.4f, 0.5f, 0.3f}, Paint::Pole);
    s.GlowQuad({half - 0.85f, 9.8f, half - 9.76f}, {half - 2.15f, 9.8f, half - 9.76f}, {half - 2.15f, 10.2f, half - 9.76f},
               {half - 0.85f, 10.2f, half - 9.76f}, {0, 0, -1}, Paint::Lamp);
  });
}

// A fuel station: pumps under a canopy on the forecourt at local +Z, lights glowing
// under it, a shop behind, a pylon with the sign at the gate.
void AddFuelStation(Scenery& s, const Placement& p) {
  const float half = p.size.x / 2;
  s.TiledGround(-half, -half, half, half, 0.01f, {Tile::Concrete}, Paint::LotConcrete);
  s.Box({0, 5.6f, half - 14}, {22, 0.7f, 12}, Paint::Canopy, Paint::Canopy, true);
  s.Box({0, 5.98f, half - 14}, {22.2f, 0.06f, 12.2f}, Paint::Pump);
  // A red band round the canopy's edge, and its lights.
  s.Box({0, 5.75f, half - 7.97f}, {22.04f, 0.3f, 0.06f}, Paint::Pump);
  s.Box({0, 5.75f, half - 20.03f}, {22.04f, 0.3f, 0.06f}, Paint::Pump);
  for (float x : {-6.0f, 0.0f, 6.0f})
    for (float z : {half - 17, half - 11})
      s.GlowQuad({x - 1.2f, 5.24f, z - 0.4f}, {x + 1.2f, 5.24f, z - 0.4f}, {x + 1.2f, 5.24f, z + 0.4f},
                 {x - 1.2f, 5.24f, z + 0.4f}, {0, -1, 0}, Paint::Lamp);
  for (float x : {-9.0f, 9.0f})
    for (float z : {half - 19, half - 9}) s.Box({x, 2.6f, z}, {0.5f, 5.2f, 0.5f}, Paint::Canopy);
  for (float x : {-4.0f, 4.0f}) {
    s.Box({x, 0.1f, half - 14}, {1.6f, 0.2f, 7}, Paint::Kerb, Paint::Paving);
    for (float z : {half - 16, half - 12}) {
      s.Box({x, 1.0f, z}, {0.8f, 1.7f, 0.6f}, Paint::Pump, Paint::Canopy);
      s.Fine([&] {  // the pump's display on both sides and a hose on its hook
        for (float side : {-1.0f, 1.0f}) s.Box({x + side * 0.41f, 1.35f, z}, {0.02f, 0.35f, 0.45f}, Paint::SignBack);
        s.Box({x + 0.45f, 0.9f, z + 0.2f}, {0.06f, 0.6f, 0.06f}, Paint::Tyre);
      });
    }
  }
  s.Box({0, 2, -half + 7}, {20, 4, 10}, Paint::Kiosk, Paint::RoofDark);
  s.Box({0, 2.2f, -half + 12.03f}, {14, 2.2f, 0.06f}, Paint::Glass);
  s.Box({0, 3.7f, -half + 12.05f}, {20, 0.5f, 0.06f}, Paint::Pump);
  s.Box({-half + 3, 4, half - 2}, {0.5f, 8, 0.5f}, Paint::Pole);
  AddSignBoard(s, {-half + 3, 8.5f, half - 2}, 6, 0.75f, p.label);
  for (float x = -half + 1; x < half - 1; x += 6) s.Ground(x, -half + 13, x + 0.15f, -half + 18, 0.03f, Paint::LineWhite);
}

// The drift lot: walls of tyres round an open lot of rubber-marked asphalt, gaps at
// local +Z and -Z, cones on a painted circle, a slalom and at the gates.
void AddDriftLot(Scenery& s, const Placement& p) {
  const float lot = p.size.x / 2, half = lot - 0.6f;
  // Asphalt blackened by the rubber of earlier drifts.
  s.TiledGround(-lot, -lot, lot, lot, 0.01f, {Tile::DriftAsphalt}, Paint::Asphalt);
  for (float t = -half; t < half; t += 2.1f) {
    s.Box({-half, 0.4f, t + 1}, {1, 0.8f, 2}, Paint::Tyre);
    s.Box({half, 0.4f, t + 1}, {1, 0.8f, 2}, Paint::Tyre);
    if (std::fabs(t + 1) < kGateHalf + 1) continue;
    s.Box({t + 1, 0.4f, -half}, {2, 0.8f, 1}, Paint::Tyre);
    s.Box({t + 1, 0.4f, half}, {2, 0.8f, 1}, Paint::Tyre);
  }
  constexpr int kDashes = 36;
  for (float radius : {10.0f, 20.0f})
    for (int i = 0; i < kDashes; i += 2) {
      float a0 = 2 * 3.14159265f * i / kDashes, a1 = 2 * 3.14159265f * (i + 1) / kDashes;
      Vec3 p0{radius * std::cos(a0), 0.03f, radius * std::sin(a0)}, p1{radius * std::cos(a1), 0.03f, radius * std::sin(a1)};
      Vec3 q0 = p0 * 0.97f, q1 = p1 * 0.97f;
      q0.y = q1.y = 0.03f;
      s.Quad(p0, p1, q1, q0, {0, 1, 0}, Paint::LineWhite);
    }
  for (int i = 0; i < 8; ++i) {
    float a = 2 * 3.14159265f * i / 8;
    s.Spindle({15 * std::cos(a), 0, 15 * std::sin(a)}, 0.3f, 0, 0.05f, 0.75f, Paint::Cone);
  }
  // A slalom of cones across the lot between the gates, and a pair at each gate.
  for (int i = -2; i <= 2; ++i) s.Spindle({i * 4.5f, 0, (i % 2 ? 1.0f : -1.0f) * 1.2f + 24}, 0.3f, 0, 0.05f, 0.75f, Paint::Cone);
  for (float z : {-half + 1.5f, half - 1.5f})
    for (float x : {-kGateHalf + 1, kGateHalf - 1}) s.Spindle({x, 0, z}, 0.3f, 0, 0.05f, 0.75f, Paint::Cone);
  GateSign(s, half + 0.6f, 2 * kGateHalf + 1, 5.5f, p.label);
}

// The landing beyond the ramp, in a frame whose +Z points away from the ramp: a gentle
// climb, a flat top, a long slope down.
void AddLanding(Scenery& s, const Placement& p) {
  const float w = p.size.x / 2, h = p.size.y;
  const float z1 = kLandingBack, z2 = z1 + kLandingTop, z3 = z2 + kLandingLength;
  const Vec3 profile[] = {{0, 0, 0}, {0, h, z1}, {0, h, z2}, {0, 0, z3}};
  for (int i = 0; i < 3; ++i) {
    Vec3 a = profile[i], b = profile[i + 1];
    Vec3 along = b - a;
    Vec3 up = engine::Normalized(Vec3{0, along.z, -along.y});
    s.Quad({-w, b.y, b.z}, {w, b.y, b.z}, {w, a.y, a.z}, {-w, a.y, a.z}, up, i == 1 ? Paint::Khaki : Paint::KhakiDark);
  }
  for (float x : {-w, w}) {
    Vec3 out{x > 0 ? 1.0f : -1.0f, 0, 0};
    s.Quad({x, h, z1}, {x, h, z2}, {x, 0, z2}, {x, 0, z1}, out, Paint::Kerb);
    s.Triangle({x, 0, 0}, {x, h, z1}, {x, 0, z1}, out, Paint::Kerb);
    s.Triangle({x, h, z2}, {x, 0, z3}, {x, 0, z2}, out, Paint::Kerb);
  }
  // Chevrons down the landing slope.
  for (int i = 1; i < 5; ++i) {
    float z = z2 + i * kLandingLength / 5, y = h * (1 - static_cast<float>(i) / 5) + 0.03f;
    s.Quad({-w + 1, y, z + 0.4f}, {w - 1, y, z + 0.4f}, {w - 1, y, z - 0.4f}, {-w + 1, y, z - 0.4f}, {0, 1, 0.08f},
           Paint::LineWhite);
  }
}

// The jump ramp, rising along local +Z from the ground to its lip.
void AddRamp(Scenery& s, const Placement& p) {
  const float w = p.size.x / 2, h = p.size.y, l = p.size.z / 2;
  const Vec3 up = engine::Normalized(Vec3{0, p.size.z, -h});
  s.Quad({-w, h, l}, {w, h, l}, {w, 0, -l}, {-w, 0, -l}, up, Paint::Khaki);
  s.Quad({w, h, l}, {-w, h, l}, {-w, 0, l}, {w, 0, l}, {0, 0, 1}, Paint::KhakiDark);
  for (float x : {-w, w}) {
    Vec3 out{x > 0 ? 1.0f : -1.0f, 0, 0};
    s.Triangle({x, 0, -l}, {x, h, l}, {x, 0, l}, out, Paint::KhakiDark);
    // Rails along the edges.
    Vec3 a{x, 0.35f, -l}, b{x, h + 0.35f, l};
    s.Quad({x, b.y + 0.1f, b.z}, {x, a.y + 0.1f, a.z}, {x, a.y - 0.1f, a.z}, {x, b.y - 0.1f, b.z}, out, Paint::LineYellow);
  }
  // Orange chevrons up the run, pointing the way to the lip.
  auto on = [&](float x, float z) { return Vec3{x, h * (z + l) / p.size.z + 0.04f, z}; };
  for (int i = 0; i < 4; ++i) {
    const float z = -l + 1.2f + static_cast<float>(i) * (p.size.z - 3.0f) / 4, rise = std::min(w - 0.8f, 2.4f) * 0.6f;
    for (float side : {-1.0f, 1.0f}) {
      const float outer = side * (w - 0.8f);
      s.Quad(on(outer, z), on(outer, z + 0.7f), on(0, z + 0.7f + rise), on(0, z + rise), up, Paint::ContainerOrange);
    }
  }
  // Hazard stripes across the lip's face.
  const int stripes = std::max(4, static_cast<int>(p.size.x / 0.8f));
  for (int i = 0; i < stripes; i += 2) {
    const float x0 = -w + p.size.x * static_cast<float>(i) / stripes, x1 = -w + p.size.x * static_cast<float>(i + 1) / stripes;
    s.Quad({x1, h - 0.02f, l + 0.02f}, {x0, h - 0.02f, l + 0.02f}, {x0, 0.02f, l + 0.02f}, {x1, 0.02f, l + 0.02f}, {0, 0, 1},
           Paint::LineYellow);
  }
}

void AddScenery(Scenery& s, const Placement& p) {
  switch (p.what) {
    case What::Street: AddStreet(s, p); break;
    case What::Junction: AddJunction(s, p); break;
    case What::Block: AddBlock(s, p); break;
    case What::Park: AddPark(s, p); break;
    case What::Building: AddBuilding(s, p); break;
    case What::Tree: AddTree(s, p); break;
    case What::StreetLight: AddStreetLight(s); break;
    case What::StreetSign: AddStreetSign(s, p); break;
    case What::ParkedCar: AddParkedCar(s, p); break;
    case What::Bench: AddBench(s); break;
    case What::Container: AddContainer(s, p); break;
    case What::Landing: AddLanding(s, p); break;
    case What::Yard: AddYard(s, p); break;
    case What::FuelStation: AddFuelStation(s, p); break;
    case What::DriftLot: AddDriftLot(s, p); break;
    case What::Ramp:
    case What::Spawn:
    case What::Group:
    case What::Viewpoint: break;
  }
}

}  // namespace scenes::city
