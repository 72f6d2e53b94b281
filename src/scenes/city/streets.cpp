// Streets, junctions, block slabs and the park.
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
  s.Ground(-w, -half, w, half, 0, Paint::Asphalt);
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
  s.Ground(-w, -w, w, w, 0, Paint::Asphalt);
  // A manhole cover in the middle.
  s.Ground(-0.5f, -0.5f, 0.5f, 0.5f, kPaint, Paint::Kerb);
}

void AddBlock(Scenery& s, const Placement& p) {
  const float h = kKerbHeight, half = p.size.x / 2, inner = half - kSidewalk;
  if (p.style == kPaved) {
    s.Box({0, h / 2, 0}, {p.size.x, h, p.size.z}, Paint::Kerb, Paint::Paving);
    return;
  }
  // The sidewalk round the lot, broken by a gateway of road-level concrete.
  constexpr float kGate = 8;  // half its width
  const bool through = p.style == kRingThrough;
  auto strip = [&](float x0, float z0, float x1, float z1) {
    s.Box({(x0 + x1) / 2, h / 2, (z0 + z1) / 2}, {x1 - x0, h, z1 - z0}, Paint::Kerb, Paint::Paving);
  };
  for (int side : {-1, 1}) {
    strip(side > 0 ? inner : -half, -inner, side > 0 ? half : -inner, inner);  // east and west
    const bool gated = side > 0 || through;
    const float z0 = side > 0 ? inner : -half, z1 = side > 0 ? half : -inner;
    if (gated) {
      strip(-half, z0, -kGate, z1);
      strip(kGate, z0, half, z1);
      s.Ground(-kGate, z0, kGate, z1, 0.01f, Paint::LotConcrete);
    } else {
      strip(-half, z0, half, z1);
    }
  }
  s.Ground(-inner, -inner, inner, inner, 0.01f, Paint::LotConcrete);
}

void AddPark(Scenery& s, const Placement& p) {
  const float half = p.size.x / 2;
  s.Ground(-half, -half, half, half, 0.02f, Paint::Grass);
  s.Ground(-1.5f, -half, 1.5f, half, 0.035f, Paint::Path);
  s.Ground(-half, -1.5f, half, 1.5f, 0.035f, Paint::Path);
  s.Ground(-6, -6, 6, 6, 0.03f, Paint::Path);
  s.Spindle({0, 0, 0}, 1.6f, 0, 0.6f, 0.9f, Paint::Concrete);  // a fountain's basin
}

}  // namespace scenes::city
