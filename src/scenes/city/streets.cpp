// Streets, junctions, block slabs and the park.
#include <algorithm>
#include <cmath>

#include "scenes/city/builders.h"
#include "scenes/city/city_layout.h"

namespace scenes::city {

using engine::Vec3;

namespace {

constexpr float kPaint = kMarkingHeight;

void Stripe(Scenery& s, float x0, float z0, float x1, float z1, Paint paint) { s.Ground(x0, z0, x1, z1, kPaint, paint); }

void DashedLine(Scenery& s, float x, float length, float dash, float gap, float width = 0.15f) {
  for (float z = -length / 2 + gap / 2; z + dash <= length / 2; z += dash + gap)
    Stripe(s, x - width / 2, z, x + width / 2, z + dash, Paint::LineWhite);
}

}  // namespace

// A street runs along local Z: asphalt, the double yellow centre line, dashed lane lines,
// and at each end a zebra crossing and the stop line of the lanes coming in.
void AddStreet(Scenery& s, const Placement& p) {
  const float half = p.size.z / 2, w = p.size.x / 2;
  // A tile a lane wide, so the wheels' wear runs down each lane.
  s.TiledGround(-w, -half, w, half, 0,
                {Tile::Asphalt, Tile::Asphalt, Tile::Asphalt, Tile::AsphaltCracked, Tile::AsphaltPatched}, Paint::Asphalt);
  // Dashed lines are fine detail; the centre line and the crossings show from afar.
  if (p.style == 1) {  // the country road: a dashed centre line only
    s.Fine([&] { DashedLine(s, 0, p.size.z, 4, 6, 0.2f); });
    return;
  }
  for (float x : {-0.18f, 0.18f}) Stripe(s, x - 0.06f, -half, x + 0.06f, half, Paint::LineYellow);
  const float zebra = 3, approach = half - zebra - 1;
  s.Fine([&] {
    for (float x : {-kLaneWidth, kLaneWidth}) {
      for (float z = -approach + 1.5f; z + 3 <= approach - 1.5f; z += 7.5f)
        Stripe(s, x - 0.075f, z, x + 0.075f, z + 3, Paint::LineWhite);
    }
  });
  for (int end : {-1, 1}) {
    const float z0 = end * (half - zebra - 0.5f), z1 = end * (half - 0.5f);
    for (float x = -w + 1; x + 0.6f <= w - 0.5f; x += 1.3f)
      Stripe(s, x, std::min(z0, z1), x + 0.6f, std::max(z0, z1), Paint::LineWhite);
    // Traffic keeps right: the lanes east of the line (local +X) drive towards +Z.
    const float stop = end * (half - zebra - 1.2f);
    if (end > 0) Stripe(s, 0.3f, stop - 0.25f, w - 0.3f, stop + 0.25f, Paint::LineWhite);
    else Stripe(s, -w + 0.3f, stop - 0.25f, -0.3f, stop + 0.25f, Paint::LineWhite);
  }
}

void AddJunction(Scenery& s, const Placement& p) {
  const float w = p.size.x / 2;
  s.TiledGround(-w, -w, w, w, 0, {Tile::AsphaltPlain}, Paint::Asphalt);
  // A manhole cover in the middle.
  s.Ground(-0.5f, -0.5f, 0.5f, 0.5f, kPaint, Paint::Kerb);
}

namespace {

// A corner of the pavement, the square between the two sides' strips at (sx * x, sz * z)
// for x and z from `inner` out to `half`: split on its diagonal into a half of each side's
// paving, so the kerb stones painted along both outer edges meet at the corner, mitred.
void PavementCorner(Scenery& s, float inner, float half, float h, float sx, float sz) {
  const UvRect tile = TileUv(Tile::Paving);
  const engine::Vec2 metres = TileMetres(Tile::Paving);
  // Across the tile from the inner edge (its kerb at u = 1), along it from the corner.
  auto uv = [&](float across, float along) {
    return engine::Vec2{tile.min.x + (tile.max.x - tile.min.x) * (across - inner) / metres.x,
                        tile.min.y + (tile.max.y - tile.min.y) * (along - inner) / metres.y};
  };
  auto at = [&](float x, float z) { return Vec3{sx * x, h, sz * z}; };
  s.Fine([&] {  // afar, the side's plain strip covers it
    // The east or west side's half: its kerb along x = half.
    s.Triangle(at(inner, inner), at(half, inner), at(half, half), {0, 1, 0}, uv(inner, inner), uv(half, inner),
               uv(half, half));
    // The north or south side's half: its kerb along z = half.
    s.Triangle(at(inner, inner), at(half, half), at(inner, half), {0, 1, 0}, uv(inner, inner), uv(half, half),
               uv(half, inner));
  });
}

// The pavement round a block's edge, `half` out, raised `h` with kerb stones along the
// road: strips a paving tile wide whose kerb side faces out, broken at a gateway of
// `gate` either side of the middle on the north (local +Z) and south sides when asked.
void Pavement(Scenery& s, float half, float h, float gate, bool gateNorth, bool gateSouth) {
  using Lay = Scenery::Lay;
  const float inner = half - kSidewalk;
  auto strip = [&](float x0, float z0, float x1, float z1, Lay lay) {
    s.TiledGround(x0, z0, x1, z1, h, {Tile::Paving}, Paint::Paving, lay);
  };
  auto kerb = [&](engine::Vec3 from, engine::Vec3 to, engine::Vec3 out) {
    s.Quad({from.x, h, from.z}, {to.x, h, to.z}, {to.x, 0, to.z}, {from.x, 0, from.z}, out, Paint::Kerb);
  };
  strip(inner, -inner, half, inner, Lay::AcrossPlusX);
  strip(-half, -inner, -inner, inner, Lay::AcrossMinusX);
  kerb({half, 0, -half}, {half, 0, half}, {1, 0, 0});
  kerb({-half, 0, half}, {-half, 0, -half}, {-1, 0, 0});
  for (int side : {-1, 1}) {
    const float z0 = side > 0 ? inner : -half, z1 = side > 0 ? half : -inner, edge = side * half;
    const Lay lay = side > 0 ? Lay::AcrossPlusZ : Lay::AcrossMinusZ;
    const engine::Vec3 out{0, 0, static_cast<float>(side)};
    // The strip between the corners (afar, one plain quad the side's length), the kerb
    // face the side's length.
    auto run = [&](float x0, float x1) {
      s.Fine([&] { strip(std::max(x0, -inner), z0, std::min(x1, inner), z1, lay); });
      s.PlainOnly([&] { s.Ground(x0, z0, x1, z1, h, Paint::Paving); });
      if (side > 0) kerb({x1, 0, edge}, {x0, 0, edge}, out);
      else kerb({x0, 0, edge}, {x1, 0, edge}, out);
    };
    if (side > 0 ? gateNorth : gateSouth) {
      run(-half, -gate);
      run(gate, half);
      // The gateway's sides, where the pavement stops.
      kerb({-gate, 0, z0}, {-gate, 0, z1}, {1, 0, 0});
      kerb({gate, 0, z1}, {gate, 0, z0}, {-1, 0, 0});
    } else {
      run(-half, half);
    }
    for (float sx : {-1.0f, 1.0f}) PavementCorner(s, inner, half, h, sx, static_cast<float>(side));
  }
  // The pavement's inner edge, seen over a lot at road level.
  if (gateNorth || gateSouth) {
    kerb({-inner, 0, -inner}, {-inner, 0, inner}, {1, 0, 0});
    kerb({inner, 0, inner}, {inner, 0, -inner}, {-1, 0, 0});
    kerb({inner, 0, -inner}, {-inner, 0, -inner}, {0, 0, 1});
    kerb({-inner, 0, inner}, {inner, 0, inner}, {0, 0, -1});
  }
}

}  // namespace

void AddBlock(Scenery& s, const Placement& p) {
  const float h = kKerbHeight, half = p.size.x / 2, inner = half - kSidewalk;
  constexpr float kGate = 8;  // half a gateway's width
  if (p.style == kPaved) {
    Pavement(s, half, h, kGate, false, false);
    // Between the buildings: paving that is mostly out of sight.
    s.Ground(-inner, -inner, inner, inner, h, Paint::Paving);
    return;
  }
  // A lot at road level inside the pavement, reached through its gateways; the place on
  // it lays its own surface.
  const bool through = p.style == kRingThrough;
  Pavement(s, half, h, kGate, true, through);
  for (int side : {-1, 1})
    if (side > 0 || through) {
      const float z0 = side > 0 ? inner : -half, z1 = side > 0 ? half : -inner;
      s.TiledGround(-kGate, z0, kGate, z1, 0.01f, {Tile::Concrete}, Paint::LotConcrete);
    }
}

void AddPark(Scenery& s, const Placement& p) {
  const float half = p.size.x / 2;
  s.TiledGround(-half, -half, half, half, 0.02f, {Tile::Grass}, Paint::Grass);
  s.Ground(-1.5f, -half, 1.5f, half, 0.035f, Paint::Path);
  s.Ground(-half, -1.5f, half, 1.5f, 0.035f, Paint::Path);
  s.Ground(-6, -6, 6, 6, 0.03f, Paint::Path);
  s.Spindle({0, 0, 0}, 1.6f, 0, 0.6f, 0.9f, Paint::Concrete);  // a fountain's basin
}

}  // namespace scenes::city
