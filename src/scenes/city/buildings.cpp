// Buildings: window facades from the atlas on four sides, a flat roof, and on the
// taller ones a stair house and a water tank.
#include <algorithm>
#include <cmath>

#include "scenes/city/builders.h"
#include "scenes/city/city_layout.h"

namespace scenes::city {

using engine::Vec3;

void AddBuilding(Scenery& s, const Placement& p) {
  const float w = p.size.x / 2, d = p.size.z / 2, h = p.size.y;
  const int floors = std::clamp(static_cast<int>(std::lround(h / kFloorHeight)), 1, kFacadeFloors);
  auto columns = [](float width) { return std::clamp(static_cast<int>(std::lround(width / 3.4f)), 1, kFacadeColumns); };
  const UvRect front = FacadeUv(p.style, columns(p.size.x), floors);
  const UvRect side = FacadeUv(p.style, columns(p.size.z), floors);
  // Corners seen from outside each face: top-left, top-right, bottom-right, bottom-left.
  s.Solid({0, h / 2, 0}, {p.size.x, h, p.size.z});
  s.Quad({w, h, d}, {-w, h, d}, {-w, 0, d}, {w, 0, d}, {0, 0, 1}, front);
  s.Quad({-w, h, -d}, {w, h, -d}, {w, 0, -d}, {-w, 0, -d}, {0, 0, -1}, front);
  s.Quad({w, h, -d}, {w, h, d}, {w, 0, d}, {w, 0, -d}, {1, 0, 0}, side);
  s.Quad({-w, h, d}, {-w, h, -d}, {-w, 0, -d}, {-w, 0, d}, {-1, 0, 0}, side);
  const Paint roofs[] = {Paint::Roof, Paint::RoofDark, Paint::RoofLight};
  s.Ground(-w, -d, w, d, h, roofs[p.style % 3]);
  // A parapet round the roof: fine detail, with the roof houses.
  s.Fine([&] {
    const float t = 0.3f;
    s.Box({0, h + 0.4f, d - t / 2}, {p.size.x, 0.8f, t}, Paint::Concrete);
    s.Box({0, h + 0.4f, -d + t / 2}, {p.size.x, 0.8f, t}, Paint::Concrete);
    s.Box({w - t / 2, h + 0.4f, 0}, {t, 0.8f, p.size.z - 2 * t}, Paint::Concrete);
    s.Box({-w + t / 2, h + 0.4f, 0}, {t, 0.8f, p.size.z - 2 * t}, Paint::Concrete);
  });
  if (floors >= 5) {
    s.Box({w * 0.4f, h + 1.4f, -d * 0.3f}, {4, 2.8f, 4.5f}, Paint::Concrete, Paint::RoofDark);
    s.Fine([&] { s.Box({-w * 0.45f, h + 1.1f, d * 0.35f}, {2.4f, 2.2f, 2.4f}, Paint::Wood, Paint::RoofDark); });
  }
}

}  // namespace scenes::city
