#pragma once
// Gathers one frame of UI quads into as few draw calls as the picture allows. Quads that
// draw with the same state (shader, blending, texture) share a batch. A quad may go into an
// earlier batch only when it overlaps nothing queued after that batch, so the batches drawn
// in order give the same picture as every quad drawn in its own turn.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/gl/gl.h"

namespace engine {

struct UiVertex {
  float x, y;    // window pixels
  float u, v;
  float r, g, b, a;
  float lx, ly;  // position relative to the whole rectangle's centre (pixels)
  float hw, hh, radius;
};

// What a quad's pixels need; each combination has its own shader.
enum UiShade : uint8_t {
  kShadeTexture = 1,  // colour times the image texture
  kShadeGlyph = 2,    // colour times the glyph atlas' coverage
  kShadeRound = 4,    // rounded corners cut by the distance to the rectangle's outline
};

struct UiBatchKey {
  uint8_t shade = 0;
  bool blend = true;
  GLuint texture = 0;  // the image texture (kShadeTexture)
  bool smooth = true;  // its sampling; for glyphs: false when they sit pixel for texel
  bool operator==(const UiBatchKey&) const = default;
};

// The box around a quad. A pixel is drawn when its centre is inside the quad, and one on a
// shared edge by only one of the two sides, so quads whose boxes only touch share no pixel.
struct UiBounds {
  float x0, y0, x1, y1;
  bool Overlaps(const UiBounds& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  void Grow(const UiBounds& o);
};

class UiBatcher {
 public:
  static constexpr int kMaxQuads = 4096;  // per batch: 16-bit indices

  struct Batch {
    UiBatchKey key;
    std::vector<UiVertex> vertices;  // four per quad
    std::vector<UiBounds> quads;
    UiBounds bounds{};
  };

  void Clear() { used_ = 0; }
  void Add(const UiBatchKey& key, const UiVertex (&quad)[4]);
  std::span<const Batch> batches() const { return {batches_.data(), used_}; }

 private:
  Batch& BatchFor(const UiBatchKey& key, const UiBounds& box);
  bool Covers(const Batch& batch, const UiBounds& box) const;

  std::vector<Batch> batches_;  // the first used_ are this frame's; the rest keep their memory
  std::size_t used_ = 0;
};

}  // namespace engine
