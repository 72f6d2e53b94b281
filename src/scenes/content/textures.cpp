/*
 * Paints textures in code: stripes, checks, logos, a truck side decal, a floor tile, a backdrop, a
 * studio panorama and a soft shadow. Each texture function makes its own Painter, lays shapes on
 * it from back to front and ends in Build, which turns the float canvas into an 8-bit engine
 * texture. The shapes work out how much of a pixel they cover and pass that to Blend, which does
 * the clipping and the mixing, so the order of calls decides what ends up on top. Pixel (x, y) has
 * its centre at (x + 0.5, y + 0.5), and y grows downwards.
 */
#include "scenes/content/textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace content {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kPi = 3.14159265358979323846f;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Alpha is mixed as well. `t` is not clamped here, so callers keep it within 0..1.
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A small deterministic hash noise in 0..1.
float Hash(int x, int y) {
  // The arithmetic is unsigned so that overflow wraps by definition; a negative coordinate
  // converts to a large value and works too.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  // The low 16 bits divided by 65535 include both ends, 0 and 1.
  return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

// Outer and inner corners alternate, so 5 points give 10 vertices. With y growing downwards, the
// quarter turn subtracted here makes the first point face up at rotation 0.
std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner, int points, float rotation) {
  std::vector<Vec2> out;
  for (int i = 0; i < points * 2; ++i) {
    float r = (i % 2 == 0) ? outer : inner;
    float a = rotation + kPi * i / points - kPi / 2;
    out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return out;
}

// `thick` is measured along x, so the outer corner of the point reaches x + w + thick; leave room
// for that when placing one near an edge.
std::vector<Vec2> Chevron(float x, float cy, float w, float h, float thick) {
  // A ">" shape: its tip at (x + w, cy).
  return {{x, cy - h / 2}, {x + thick, cy - h / 2}, {x + w + thick, cy}, {x + thick, cy + h / 2}, {x, cy + h / 2},
          {x + w, cy}};
}

}  // namespace

// Sizes below 1 become 1, so the canvas has at least one pixel and Get has something to clamp to.
Painter::Painter(int width, int height, Color background)
    : width_(std::max(1, width)), height_(std::max(1, height)), pixels_(static_cast<std::size_t>(width_) * height_ * 4) {
  Fill(background);
}

// Overwrites all four channels, alpha included, where the shapes blend over what is already there.
void Painter::Fill(Color c) {
  for (std::size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = c.r;
    pixels_[i + 1] = c.g;
    pixels_[i + 2] = c.b;
    pixels_[i + 3] = c.a;
  }
}

// Goes through Blend, so translucent colours tint the existing picture instead of replacing it.
// The last row gets exactly `bottom`; a canvas one row high gets `top`, which also avoids dividing
// by zero.
void Painter::VerticalGradient(Color top, Color bottom) {
  for (int y = 0; y < height_; ++y) {
    float t = height_ > 1 ? static_cast<float>(y) / (height_ - 1) : 0;
    Color c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t,
            top.a + (bottom.a - top.a) * t};
    for (int x = 0; x < width_; ++x) Blend(x, y, c, 1);
  }
}

// Source-over mixing with colours not premultiplied by alpha, hence the division by the resulting
// alpha. White at coverage 0.5 over opaque black gives grey 0.5 with alpha 1; over a fully
// transparent pixel it stays pure white with alpha 0.5. Pixels off the canvas are dropped, so
// shapes may hang over the edges.
void Painter::Blend(int x, int y, Color c, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  float a = Clamp01(c.a * coverage);
  if (a <= 0) return;
  float* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  float da = p[3];
  float outA = a + da * (1 - a);
  if (outA <= 0) return;
  p[0] = (c.r * a + p[0] * da * (1 - a)) / outA;
  p[1] = (c.g * a + p[1] * da * (1 - a)) / outA;
  p[2] = (c.b * a + p[2] * da * (1 - a)) / outA;
  p[3] = outA;
}

// Coordinates off the canvas read the nearest edge pixel.
Color Painter::Get(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const float* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Painter::Circle(Vec2 c, float radius, Color color) { Ring(c, 0, radius, color); }

// Edges are smoothed over one pixel by the distance from the pixel's centre: with outer = 10, a
// centre 9.5 away is fully covered, 10 away half and 10.5 away not at all.
void Painter::Ring(Vec2 c, float inner, float outer, Color color) {
  int x0 = static_cast<int>(std::floor(c.x - outer - 1)), x1 = static_cast<int>(std::ceil(c.x + outer + 1));
  int y0 = static_cast<int>(std::floor(c.y - outer - 1)), y1 = static_cast<int>(std::ceil(c.y + outer + 1));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      float d = std::hypot(x + 0.5f - c.x, y + 0.5f - c.y);
      float cov = Clamp01(outer - d + 0.5f);
      // Skipped for a full disc: with inner = 0 this test would leave a pixel centred on the
      // middle only half covered.
      if (inner > 0) cov = std::min(cov, Clamp01(d - inner + 0.5f));
      if (cov > 0) Blend(x, y, color, cov);
    }
}

void Painter::Rect(float x, float y, float w, float h, Color color, float r) {
  // A corner radius over half the shorter side would make the straight parts negative in length.
  r = std::min({r, w / 2, h / 2});
  int x0 = static_cast<int>(std::floor(x)), x1 = static_cast<int>(std::ceil(x + w));
  int y0 = static_cast<int>(std::floor(y)), y1 = static_cast<int>(std::ceil(y + h));
  const float cx = x + w / 2, cy = y + h / 2;
  for (int py = y0; py < y1; ++py)
    for (int px = x0; px < x1; ++px) {
      // Signed distance to the rounded outline, negative inside. `qx` and `qy` measure how far the
      // centre lies past the inner box left when the corner radius is taken off each side. With
      // whole-number edges and r = 0, the outermost pixels inside have d = -0.5 and full coverage,
      // so the edges stay crisp.
      float qx = std::fabs(px + 0.5f - cx) - (w / 2 - r), qy = std::fabs(py + 0.5f - cy) - (h / 2 - r);
      float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
      float cov = Clamp01(0.5f - d);
      if (cov > 0) Blend(px, py, color, cov);
    }
}

// The last point joins back to the first. Where an outline overlaps itself, even-odd leaves a
// hole, so overlapping parts have to be drawn as separate polygons.
void Painter::Polygon(const std::vector<Vec2>& pts, Color color) {
  if (pts.size() < 3) return;
  float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
  for (const Vec2& p : pts) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  int x0 = std::max(0, static_cast<int>(std::floor(minX))), x1 = std::min(width_ - 1, static_cast<int>(std::ceil(maxX)));
  int y0 = std::max(0, static_cast<int>(std::floor(minY))), y1 = std::min(height_ - 1, static_cast<int>(std::ceil(maxY)));
  // An outline wholly off to one side would otherwise give `hits` a negative size.
  if (x1 < x0) return;
  // Even-odd, 4 x 4 samples a pixel: a sample is inside when an odd number of the edges
  // its row crosses lie to its right. Each sample row's crossings are found once and
  // sorted, and the samples along the row walk them left to right.
  std::vector<int> hits(static_cast<std::size_t>(x1 - x0 + 1));
  std::vector<float> crossings;
  for (int y = y0; y <= y1; ++y) {
    std::fill(hits.begin(), hits.end(), 0);
    for (int sy = 0; sy < 4; ++sy) {
      const float ys = y + (sy + 0.5f) / 4;
      crossings.clear();
      for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Vec2& a = pts[i];
        const Vec2& b = pts[j];
        // One end counts as above only when strictly greater, so a corner lying on the sample row
        // is not counted twice. A level edge never passes the test, which keeps the division away
        // from zero.
        if ((a.y > ys) != (b.y > ys)) crossings.push_back((b.x - a.x) * (ys - a.y) / (b.y - a.y) + a.x);
      }
      if (crossings.empty()) continue;
      std::sort(crossings.begin(), crossings.end());
      std::size_t passed = 0;  // crossings at or left of the sample
      for (int x = x0; x <= x1; ++x)
        for (int sx = 0; sx < 4; ++sx) {
          const float xs = x + (sx + 0.5f) / 4;
          while (passed < crossings.size() && !(xs < crossings[passed])) ++passed;
          if ((crossings.size() - passed) % 2 == 1) ++hits[static_cast<std::size_t>(x - x0)];
        }
    }
    for (int x = x0; x <= x1; ++x)
      if (int h = hits[static_cast<std::size_t>(x - x0)]) Blend(x, y, color, h / 16.0f);
  }
}

TexturePtr Painter::Build(std::string name, bool smooth) const {
  auto t = std::make_shared<engine::Texture>();
  t->name = std::move(name);
  t->width = width_;
  t->height = height_;
  t->smooth = smooth;
  t->pixels.resize(pixels_.size());
  for (std::size_t i = 0; i < pixels_.size(); ++i)
    t->pixels[i] = static_cast<uint8_t>(std::lround(Clamp01(pixels_[i]) * 255.0f));
  return t;
}

TexturePtr Stripes(int size, Color a, Color b, int bands, bool diagonal) {
  Painter p(size, size, a);
  bands = std::max(1, bands);
  const float period = static_cast<float>(size) / bands;  // pixels per a+b pair
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Diagonal bands run along x + y, which repeats after `size` both ways: seamless.
      float pos = diagonal ? (x + y + 1.0f) : (x + 0.5f);
      float ph = std::fmod(pos, period) / period;  // b takes the second half
      // Distance to the nearest band edge as a share of the period, positive inside b and negative
      // inside a. With size 64 and 4 bands the period is 16 pixels: pos 12 gives ph 0.75 and
      // inside 0.25, which is 4 pixels deep in b.
      float inside = ph >= 0.5f ? std::min(ph - 0.5f, 1 - ph) : -std::min(0.5f - ph, ph);
      // Along x + y a step counts for more than the true distance across the band, so diagonals
      // scale it by 1/√2 to keep the edge one pixel soft.
      float px = inside * period * (diagonal ? 0.7071f : 1.0f);
      float cov = Clamp01(0.5f + px);
      if (cov > 0) p.Blend(x, y, b, cov);
    }
  return p.Build("Stripes");
}

// Integer division picks the cell: at size 256 with 4 cells, x = 63 is in cell 0 and x = 64 in
// cell 1. An even count repeats cleanly; with 3, the first and last cells share a colour and merge
// where copies meet.
TexturePtr Checks(int size, int cells, Color a, Color b) {
  Painter p(size, size, a);
  cells = std::max(1, cells);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (((x * cells / size) + (y * cells / size)) % 2 == 1) p.Blend(x, y, b, 1);
  return p.Build("Checks");
}

const char* LogoName(Logo logo) {
  switch (logo) {
    case Logo::KamionBadge: return "KamionBadge";
    case Logo::Star: return "Star";
    case Logo::Chevrons: return "Chevrons";
    case Logo::Flame: return "Flame";
    case Logo::Bolt: return "Bolt";
  }
  return "Logo";
}

// Measures are shares of `size`, so a logo keeps its proportions at any resolution. The discs are
// stacked, the smaller one leaving a rim of the larger.
TexturePtr LogoTexture(Logo logo, Color primary, Color secondary, int size) {
  Painter p(size, size);
  const float s = static_cast<float>(size);
  const Vec2 c{s / 2, s / 2};
  switch (logo) {
    case Logo::KamionBadge: {
      p.Circle(c, s * 0.47f, secondary);
      p.Circle(c, s * 0.41f, primary);
      p.Ring(c, s * 0.36f, s * 0.375f, secondary);
      // The K: a stem and two arms.
      const float k = s / 256;
      // Corners are given on a 256-unit grid and scaled by `k`. The three parts overlap, so they
      // are separate polygons; in a single outline the overlaps could turn into holes.
      p.Polygon({{78 * k, 66 * k}, {108 * k, 66 * k}, {108 * k, 190 * k}, {78 * k, 190 * k}}, secondary);
      p.Polygon({{104 * k, 122 * k}, {150 * k, 66 * k}, {186 * k, 66 * k}, {124 * k, 138 * k}}, secondary);
      p.Polygon({{118 * k, 128 * k}, {142 * k, 110 * k}, {190 * k, 190 * k}, {154 * k, 190 * k}}, secondary);
      break;
    }
    case Logo::Star:
      p.Circle(c, s * 0.47f, secondary);
      p.Circle(c, s * 0.42f, primary);
      p.Polygon(StarPoints(c, s * 0.36f, s * 0.15f, 5, 0), secondary);
      break;
    case Logo::Chevrons:
      for (int i = 0; i < 3; ++i) {
        Color col = i == 1 ? secondary : primary;
        // Each chevron starts 0.22 of the size after the last and is 0.12 thick, leaving a gap of
        // 0.10; the third one's point ends at 0.90.
        p.Polygon(Chevron(s * (0.12f + 0.22f * i), s * 0.5f, s * 0.22f, s * 0.7f, s * 0.12f), col);
      }
      break;
    case Logo::Flame: {
      // Tongues of flame licking up from the bottom: an outer one and an inner one.
      for (int layer = 0; layer < 2; ++layer) {
        std::vector<Vec2> pts;
        float scale = layer == 0 ? 1.0f : 0.62f;
        Color col = layer == 0 ? primary : secondary;
        const int tongues = 5;
        pts.push_back({s * 0.08f, s * 0.95f});
        for (int i = 0; i <= tongues * 8; ++i) {
          float t = static_cast<float>(i) / (tongues * 8);
          float x = s * (0.08f + 0.84f * t);
          float phase = t * tongues;
          // Zero at whole phases and one halfway between, giving one tongue per unit of phase; the
          // cube narrows the tips.
          float tip = std::pow(std::fabs(std::sin(phase * kPi)), 3.0f);
          // The slower sine makes the tongues uneven. Height is at most 0.85, so the tips stay at
          // or below 0.10 of the size from the top.
          float height = (0.25f + 0.6f * tip * (0.7f + 0.3f * std::sin(phase * 2.3f + 1))) * scale;
          pts.push_back({x, s * (0.95f - height)});
        }
        pts.push_back({s * 0.92f, s * 0.95f});
        p.Polygon(pts, col);
      }
      break;
    }
    case Logo::Bolt:
      p.Circle(c, s * 0.47f, secondary);
      p.Circle(c, s * 0.42f, primary);
      p.Polygon({{s * 0.56f, s * 0.12f}, {s * 0.3f, s * 0.55f}, {s * 0.48f, s * 0.55f}, {s * 0.4f, s * 0.88f},
                 {s * 0.72f, s * 0.42f}, {s * 0.53f, s * 0.42f}},
                secondary);
      break;
  }
  return p.Build(std::string("Logo") + LogoName(logo));
}

TexturePtr SideStripeDecal(Color primary, Color secondary) {
  const int w = 512, h = 128;
  Painter p(w, h);
  // A stripe that thins towards the rear (left), then three chevrons towards the front.
  p.Polygon({{8, 52}, {300, 34}, {300, 94}, {8, 76}}, primary);
  p.Polygon({{8, 60}, {300, 48}, {300, 80}, {8, 68}}, secondary);
  // The last chevron starts at 436 and its point reaches 436 + 46 + 24 = 506, just inside the
  // 512-pixel width.
  for (int i = 0; i < 3; ++i) p.Polygon(Chevron(320.0f + 58 * i, 64, 46, 92, 24), i == 2 ? secondary : primary);
  return p.Build("SideStripeDecal");
}

TexturePtr ShowroomFloorTexture() {
  const int size = 256;
  Painter p(size, size);
  const Color tile = Color::Rgb(0x263241), grout = Color::Rgb(0x111821);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // A polished tile with a little grain.
      float v = (Hash(x, y) - 0.5f) * 0.03f;
      p.Blend(x, y, {Clamp01(tile.r + v), Clamp01(tile.g + v), Clamp01(tile.b + v * 1.2f), 1}, 1);
    }
  // Grout on two edges, so tiles repeat with one line between them.
  p.Rect(0, 0, size, 3, grout);
  p.Rect(0, 0, 3, size, grout);
  // A half-strength line beside the solid grout softens its edge into the tile.
  p.Rect(0, 3, size, 1, {grout.r, grout.g, grout.b, 0.5f});
  p.Rect(3, 0, 1, size, {grout.r, grout.g, grout.b, 0.5f});
  return p.Build("ShowroomFloor");
}

TexturePtr StudioBackdropTexture() {
  Painter p(8, 256);
  p.VerticalGradient(Color::Rgb(0x0B121B), Color::Rgb(0x1E2F42));
  return p.Build("StudioBackdrop");
}

// `v` runs from straight up at 0 to straight down at 1, with the horizon at 0.5. `u` = 0.5 looks
// along +X and 0.75 along +Z; 0 and 1 both look along -X, where the picture's sides meet.
Vec3 PanoramaDirection(float u, float v) {
  const float a = (u - 0.5f) * 2 * kPi, polar = v * kPi;
  return {std::sin(polar) * std::cos(a), std::cos(polar), std::sin(polar) * std::sin(a)};
}

// `colorAt` runs once per pixel, for the direction through its centre, and is not kept after the
// return, so a lambda may capture locals by reference.
TexturePtr Panorama(std::string name, int width, int height, const std::function<Color(Vec3)>& colorAt) {
  Painter p(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      p.Blend(x, y, colorAt(PanoramaDirection((x + 0.5f) / width, (y + 0.5f) / height)), 1);
  return p.Build(std::move(name));
}

TexturePtr StudioEnvironment(const std::vector<float>& stripDegrees) {
  const Color wallHigh = Color::Rgb(0x0B121B), floor = Color::Rgb(0x1A2431);
  const Color white = Color::Rgb(0xF4F1E8), teal = Color::Rgb(0x2BB3A3), orange = Color::Rgb(0xF28C28);
  return Panorama("StudioEnvironment", 64, 32, [&](Vec3 d) {
    // Rounding can push d.y slightly past 1, where asin gives NaN; the clamp prevents that.
    const float elevation = std::asin(std::clamp(d.y, -1.0f, 1.0f)) * 180 / kPi;
    if (elevation < -2) return floor;
    if (elevation < 1.5f) return orange;
    Color c = Mix(Color::Rgb(0x3A5068), wallHigh, Clamp01(elevation / 40));
    // A wide soft panel overhead: the highlight along a car's roof and bonnet.
    if (elevation > 48) c = Mix(c, white, Clamp01((elevation - 48) / 12) * 0.9f);
    // The strips stand 3 m high on a 15 m wall: up to some 20 degrees seen from the car.
    const float compass = std::atan2(d.x, d.z) * 180 / kPi;  // 0 along +Z, as the strips' angles
    for (float strip : stripDegrees) {
      // The remainder takes the short way round the circle: compass 178 against a strip at -178
      // differs by 356, which becomes 4 degrees, so the strip is hit.
      float off = std::fabs(std::remainder(compass - strip, 360.0f));
      if (off < 6 && elevation < 30) c = std::fabs(strip) < 100 ? teal : white;
    }
    return c;
  });
}

TexturePtr SoftShadowTexture() {
  const int size = 128;
  Painter p(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
      float r = std::sqrt(dx * dx + dy * dy);
      // Full strength out to r = 0.35, then a smooth fall to nothing at r = 1, so the square's
      // corners stay clear. At r = 0.675, t is 0.5 and the opacity 0.35, half the peak of 0.7.
      float t = Clamp01((r - 0.35f) / 0.65f);
      float a = 0.7f * (1 - t * t * (3 - 2 * t));
      p.Blend(x, y, {0.02f, 0.03f, 0.05f, a}, 1);
    }
  return p.Build("SoftShadow");
}

}  // namespace content
