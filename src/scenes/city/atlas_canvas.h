#pragma once
// The city atlas's painting tools: a canvas of whole pixels, and the seeded noise its
// surfaces are grained with. Noise that tiles: lattices wrap at the periods given, so a
// tile painted with it repeats without a seam.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/texture.h"

namespace scenes::city::atlas {

struct Rgb {
  float r = 0, g = 0, b = 0;
  static Rgb Of(unsigned hex) {
    return {static_cast<float>((hex >> 16) & 0xff), static_cast<float>((hex >> 8) & 0xff), static_cast<float>(hex & 0xff)};
  }
  Rgb operator*(float k) const { return {r * k, g * k, b * k}; }
  Rgb operator+(Rgb o) const { return {r + o.r, g + o.g, b + o.b}; }
};
inline Rgb Lerp(Rgb a, Rgb b, float t) { return a * (1 - t) + b * t; }

inline uint32_t Hash(uint32_t a, uint32_t b, uint32_t seed = 0) {
  uint32_t h = a * 0x8da6b343u ^ b * 0xd8163841u ^ (seed + 1) * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  return h ^ (h >> 15);
}
// 0..1 from a hash.
inline float Unit(uint32_t h) { return static_cast<float>(h & 0xffffff) / 16777215.0f; }

// Smooth value noise 0..1 on a lattice of `cell` pixels that wraps every `periodX` x
// `periodY` cells.
inline float Noise(float x, float y, float cell, int periodX, int periodY, uint32_t seed) {
  const float fx = x / cell, fy = y / cell;
  const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
  const float tx = fx - ix, ty = fy - iy;
  auto at = [&](int i, int j) {
    const int wi = ((i % periodX) + periodX) % periodX, wj = ((j % periodY) + periodY) % periodY;
    return Unit(Hash(static_cast<uint32_t>(wi), static_cast<uint32_t>(wj), seed));
  };
  const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const float top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * sx;
  const float bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * sx;
  return top + (bottom - top) * sy;
}

// Three octaves of Noise, 0..1, 256 pixels square, wrapping; worked out once for the
// atlas, and read by every surface (stretched to it and shifted by its seed) rather
// than worked out a pixel each.
class Clouds {
 public:
  static constexpr int kSize = 256;
  Clouds() : field_(kSize * kSize) {
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        float sum = 0, weight = 0, amp = 1;
        for (int octave = 0, cell = 64; octave < 3; ++octave, cell /= 2, amp *= 0.5f) {
          sum += amp * Noise(static_cast<float>(x), static_cast<float>(y), static_cast<float>(cell), kSize / cell,
                             kSize / cell, 900u + octave);
          weight += amp;
        }
        field_[static_cast<std::size_t>(y) * kSize + x] = sum / weight;
      }
  }
  // At pixel (x, y) of a piece w x h pixels over which the field repeats `repeats` times each way.
  float At(int x, int y, int w, int h, int repeats, uint32_t seed) const {
    const int fx = (x * kSize * repeats / w + static_cast<int>(seed * 37u)) & (kSize - 1);
    const int fy = (y * kSize * repeats / h + static_cast<int>(seed * 101u)) & (kSize - 1);
    return field_[static_cast<std::size_t>(fy) * kSize + fx];
  }

 private:
  std::vector<float> field_;
};

// Whole-pixel painting into an atlas texture, clipped to a rectangle.
class Canvas {
 public:
  Canvas(engine::Texture& t, const Clouds& clouds, int x0, int y0, int w, int h)
      : t_(t), clouds_(clouds), x0_(x0), y0_(y0), w_(w), h_(h) {}
  int width() const { return w_; }
  int height() const { return h_; }
  // Cloudy noise 0..1 over the canvas, its coarsest cells `cell` pixels (the field
  // repeats a whole number of times, so a tile stays seamless).
  float Cloudy(int x, int y, int cell, uint32_t seed) const {
    return clouds_.At(x, y, w_, h_, std::max(1, std::max(w_, h_) / (4 * cell)), seed);
  }
  void Set(int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    uint8_t* p = &t_.pixels[(static_cast<std::size_t>(y0_ + y) * t_.width + (x0_ + x)) * 4];
    p[0] = Byte(c.r), p[1] = Byte(c.g), p[2] = Byte(c.b), p[3] = 255;
  }
  Rgb Get(int x, int y) const {
    x = std::clamp(x, 0, w_ - 1), y = std::clamp(y, 0, h_ - 1);
    const uint8_t* p = &t_.pixels[(static_cast<std::size_t>(y0_ + y) * t_.width + (x0_ + x)) * 4];
    return {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
  }
  void Rect(int x, int y, int w, int h, Rgb c) {
    for (int yy = std::max(0, y); yy < std::min(h_, y + h); ++yy)
      for (int xx = std::max(0, x); xx < std::min(w_, x + w); ++xx) Set(xx, yy, c);
  }
  // Multiplies what is painted in the rectangle by `k` (shadows, highlights).
  void Shade(int x, int y, int w, int h, float k) {
    for (int yy = std::max(0, y); yy < std::min(h_, y + h); ++yy)
      for (int xx = std::max(0, x); xx < std::min(w_, x + w); ++xx) Set(xx, yy, Get(xx, yy) * k);
  }
  // Mixes `c` over the pixel by `alpha`.
  void Over(int x, int y, Rgb c, float alpha) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    Set(x, y, Lerp(Get(x, y), c, std::clamp(alpha, 0.0f, 1.0f)));
  }

 private:
  static uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); }
  engine::Texture& t_;
  const Clouds& clouds_;
  int x0_, y0_, w_, h_;
};

}  // namespace scenes::city::atlas
