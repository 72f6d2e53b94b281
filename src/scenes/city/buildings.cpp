// Buildings: facades from the atlas on four sides (a shop floor under upper floors laid
// in repeats of the atlas's tile), and a roof by style: flat
// gravel or membrane behind a parapet or a cornice, with its stair house, water tank
// and air conditioner; low houses of the older styles under a pitched tiled roof.
#include <algorithm>
#include <cmath>

#include "scenes/city/builders.h"
#include "scenes/city/city_layout.h"

namespace scenes::city {

using engine::Vec3;

namespace {

// The older styles: render and brick, with cornices and pitched roofs.
bool Classic(int style) {
  const int s = ((style % kFacadeStyles) + kFacadeStyles) % kFacadeStyles;
  return s == 0 || s == 2 || s == 3 || s == 4 || s == 8 || s == 9;
}

// One face, `left` and `right` its bottom corners as seen from outside, `h` tall.
void Facade(Scenery& s, Vec3 left, Vec3 right, float h, Vec3 out, int style, int floors) {
  const float width = (right - left).Length();
  const int bays = std::max(1, static_cast<int>(std::lround(width / kBayWidth)));
  const float floorH = h / static_cast<float>(floors);
  auto at = [&](int bay, float y) {
    Vec3 p = left + (right - left) * (static_cast<float>(bay) / bays);
    p.y = y;
    return p;
  };
  for (int b0 = 0; b0 < bays; b0 += kFacadeColumns) {
    const int b1 = std::min(bays, b0 + kFacadeColumns);
    s.Quad(at(b0, floorH), at(b1, floorH), at(b1, 0), at(b0, 0), out, FacadeShopUv(style, b1 - b0));
    for (int f0 = 1; f0 < floors; f0 += kFacadeFloors) {
      const int f1 = std::min(floors, f0 + kFacadeFloors);
      s.Quad(at(b0, f1 * floorH), at(b1, f1 * floorH), at(b1, f0 * floorH), at(b0, f0 * floorH), out,
             FacadeUpperUv(style, b1 - b0, f1 - f0));
    }
  }
}

void FlatRoof(Scenery& s, const Placement& p, int floors) {
  const float w = p.size.x / 2, d = p.size.z / 2, h = p.size.y;
  const Paint roofs[] = {Paint::Roof, Paint::RoofDark, Paint::RoofLight};
  const Paint plain = roofs[p.style % 3];
  // One tile drawn out over the roof: it is seen from afar and above.
  s.Fine([&] {
    s.Quad({-w, h, d}, {w, h, d}, {w, h, -d}, {-w, h, -d}, {0, 1, 0},
           TileUv(plain == Paint::RoofDark ? Tile::RoofMembrane : Tile::RoofGravel));
  });
  s.PlainOnly([&] { s.Ground(-w, -d, w, d, h, plain); });
  s.Fine([&] {
    if (Classic(p.style)) {  // a cornice standing out over the wall
      s.Box({0, h + 0.3f, d - 0.05f}, {p.size.x + 0.5f, 0.6f, 0.6f}, Paint::Concrete);
      s.Box({0, h + 0.3f, -d + 0.05f}, {p.size.x + 0.5f, 0.6f, 0.6f}, Paint::Concrete);
      s.Box({w - 0.05f, h + 0.3f, 0}, {0.6f, 0.6f, p.size.z - 0.6f}, Paint::Concrete);
      s.Box({-w + 0.05f, h + 0.3f, 0}, {0.6f, 0.6f, p.size.z - 0.6f}, Paint::Concrete);
    } else {  // a parapet
      const float t = 0.3f;
      s.Box({0, h + 0.4f, d - t / 2}, {p.size.x, 0.8f, t}, Paint::Concrete);
      s.Box({0, h + 0.4f, -d + t / 2}, {p.size.x, 0.8f, t}, Paint::Concrete);
      s.Box({w - t / 2, h + 0.4f, 0}, {t, 0.8f, p.size.z - 2 * t}, Paint::Concrete);
      s.Box({-w + t / 2, h + 0.4f, 0}, {t, 0.8f, p.size.z - 2 * t}, Paint::Concrete);
    }
    // Air conditioners and vents about the roof.
    const float z = (p.style % 3 - 1) * d * 0.45f;
    s.Box({-w * 0.4f, h + 0.45f, z}, {1.2f, 0.9f, 0.8f}, Paint::Fence, Paint::Pole);
  });
  if (floors >= 5) {
    s.Box({w * 0.4f, h + 1.4f, -d * 0.3f}, {4, 2.8f, 4.5f}, Paint::Concrete, Paint::RoofDark);
    s.Fine([&] { s.Box({-w * 0.45f, h + 1.1f, d * 0.35f}, {2.4f, 2.2f, 2.4f}, Paint::Wood, Paint::RoofDark); });
  }
}

// A gable roof along the building's longer side, its eaves standing out a little.
void PitchedRoof(Scenery& s, const Placement& p) {
  const bool alongX = p.size.x >= p.size.z;
  const float half = (alongX ? p.size.z : p.size.x) / 2 + 0.3f, length = (alongX ? p.size.x : p.size.z) / 2 + 0.3f;
  const float h = p.size.y, rise = half * 0.6f;
  // In a frame whose x runs along the ridge: (along, up, across) to the building's.
  auto at = [&](float a, float y, float c) { return alongX ? Vec3{a, y, c} : Vec3{c, y, a}; };
  const float flip = alongX ? 1.0f : -1.0f;
  for (float side : {-1.0f, 1.0f}) {
    const Vec3 out = at(0, half, side * rise);
    const Vec3 a = at(-length * side * flip, h + rise, 0), b = at(length * side * flip, h + rise, 0);
    const Vec3 c = at(length * side * flip, h - 0.2f, side * half), d = at(-length * side * flip, h - 0.2f, side * half);
    s.Quad(a, b, c, d, out, Paint::RoofTiles);
    const Vec3 gable = at(side * (length - 0.3f), 0, 0);
    s.Triangle(gable + at(0, h, -half + 0.3f), gable + at(0, h, half - 0.3f), gable + at(0, h + rise - 0.18f, 0), at(side, 0, 0),
               Paint::Kiosk);
  }
  s.Ground(-p.size.x / 2, -p.size.z / 2, p.size.x / 2, p.size.z / 2, h, Paint::RoofDark);  // under the eaves, from above
}

}  // namespace

void AddBuilding(Scenery& s, const Placement& p) {
  const float w = p.size.x / 2, d = p.size.z / 2, h = p.size.y;
  const int floors = std::max(1, static_cast<int>(std::lround(h / kFloorHeight)));
  s.Solid({0, h / 2, 0}, {p.size.x, h, p.size.z});
  Facade(s, {w, 0, d}, {-w, 0, d}, h, {0, 0, 1}, p.style, floors);
  Facade(s, {-w, 0, -d}, {w, 0, -d}, h, {0, 0, -1}, p.style, floors);
  Facade(s, {w, 0, -d}, {w, 0, d}, h, {1, 0, 0}, p.style, floors);
  Facade(s, {-w, 0, d}, {-w, 0, -d}, h, {-1, 0, 0}, p.style, floors);
  if (floors <= 3 && Classic(p.style)) PitchedRoof(s, p);
  else FlatRoof(s, p, floors);
}

}  // namespace scenes::city
