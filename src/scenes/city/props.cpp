// Street furniture and things standing about: trees, street lights and signs, parked
// cars, benches and containers.
#include "scenes/city/builders.h"

namespace scenes::city {

using engine::Vec3;

void AddTree(Scenery& s, const Placement& p) {
  const float h = p.size.y > 0 ? p.size.y : 7;
  const Paint leaves[] = {Paint::Leaves0, Paint::Leaves1, Paint::Leaves2};
  const Paint crown = leaves[p.style % 3];
  s.Fine([&] {
    s.Box({0, h * 0.2f, 0}, {0.35f, h * 0.4f, 0.35f}, Paint::Trunk);
    s.Crown({0, 0, 0}, h * 0.3f, h * 0.32f, h, crown);
  });
  // From afar: a six-sided spindle of a crown.
  s.PlainOnly([&] { s.Spindle({0, 0, 0}, h * 0.3f, h * 0.2f, h * 0.45f, h, crown); });
}

// Street lights, signs and benches are too thin to see from afar. A light's arm bends
// out over the road to a head whose lens glows.
void AddStreetLight(Scenery& s) {
  s.Fine([&] {
    s.Box({0, 3.6f, 0}, {0.22f, 7.2f, 0.22f}, Paint::Pole);
    s.Box({0, 7.35f, 0.35f}, {0.14f, 0.14f, 0.8f}, Paint::Pole);
    s.Box({0, 7.45f, 1.45f}, {0.12f, 0.12f, 1.6f}, Paint::Pole);
    s.Box({0, 7.35f, 2.45f}, {0.5f, 0.22f, 1.0f}, Paint::Pole, Paint::Pole, true);
    s.GlowQuad({-0.2f, 7.23f, 2.05f}, {0.2f, 7.23f, 2.05f}, {0.2f, 7.23f, 2.85f}, {-0.2f, 7.23f, 2.85f}, {0, -1, 0},
               Paint::Lamp);
  });
}

void AddStreetSign(Scenery& s, const Placement& p) {
  s.Fine([&] {
    constexpr float kHalf = 0.33f, kMiddle = 2.25f;
    s.Box({0, 1.3f, -0.06f}, {0.07f, 2.6f, 0.07f}, Paint::Pole);
    s.Quad({-kHalf, kMiddle + kHalf, 0}, {kHalf, kMiddle + kHalf, 0}, {kHalf, kMiddle - kHalf, 0}, {-kHalf, kMiddle - kHalf, 0},
           {0, 0, 1}, TileUv(static_cast<Tile>(p.style)));
    s.Quad({kHalf, kMiddle + kHalf, -0.02f}, {-kHalf, kMiddle + kHalf, -0.02f}, {-kHalf, kMiddle - kHalf, -0.02f},
           {kHalf, kMiddle - kHalf, -0.02f}, {0, 0, -1}, Paint::Pole);
  });
}

void AddParkedCar(Scenery& s, const Placement& p) {
  const Paint paint = CarPaint(p.style);
  s.Box({0, 0.62f, 0}, {1.8f, 0.64f, 4.3f}, paint);
  s.Box({0, 1.2f, -0.25f}, {1.6f, 0.55f, 2.2f}, Paint::Glass, paint);
  s.Fine([&] {
    for (float x : {-0.8f, 0.8f})
      for (float z : {-1.35f, 1.35f}) s.Box({x, 0.32f, z}, {0.32f, 0.64f, 0.64f}, Paint::Tyre);
  });
}

void AddBench(Scenery& s) {
  s.Fine([&] {
    s.Box({0, 0.45f, 0}, {1.8f, 0.08f, 0.5f}, Paint::Wood);
    s.Box({0, 0.75f, -0.22f}, {1.8f, 0.4f, 0.06f}, Paint::Wood);
    for (float x : {-0.75f, 0.75f}) s.Box({x, 0.22f, 0}, {0.08f, 0.44f, 0.45f}, Paint::Pole);
  });
}

void AddContainer(Scenery& s, const Placement& p) {
  const Paint paints[] = {Paint::ContainerRed, Paint::ContainerBlue, Paint::ContainerGreen, Paint::ContainerOrange};
  const Vec3 size = p.size.z > 0 ? p.size : Vec3{2.5f, 2.6f, 12};
  s.Box({0, size.y / 2, 0}, size, paints[p.style % 4]);
  // Doors at the back, a shade darker.
  s.Box({0, size.y / 2, -size.z / 2 - 0.03f}, {size.x - 0.2f, size.y - 0.2f, 0.06f}, Paint::SignBack);
}

}  // namespace scenes::city
