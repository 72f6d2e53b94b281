// The surfaces laid in tiles and the street signs. Every surface tiles: its noise wraps
// at the tile's size and its marks are drawn round the edges.
#include <cmath>

#include "scenes/city/atlas_paint.h"

namespace scenes::city::atlas {
namespace {

constexpr float kPi = 3.14159265f;

// A surface of `base` with a cloudy swell of `swell` and a grain of `grain` a pixel.
void Grain(Canvas& c, Rgb base, float swell, float grain, int cell, uint32_t seed) {
  // Sets each pixel outright, so it has to run before the painters that multiply or blend what is
  // there. A swell of 0.12 changes brightness by up to 6% either way.
  const int w = c.width(), h = c.height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float k = 1 + swell * (c.Cloudy(x, y, cell, seed) - 0.5f);
      // The offset of 100 keeps this seed apart from those the callers make by adding small
      // numbers.
      k += grain * (Unit(Hash(x, y, seed + 100)) - 0.5f);
      c.Set(x, y, base * k);
    }
}

// Stones in the asphalt: single pixels a shade lighter or darker.
void Aggregate(Canvas& c, int every, uint32_t seed) {
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      // With every = 9 about one pixel in nine becomes a stone, and bit 8 of the same hash picks
      // light or dark. A value of zero would divide by zero.
      const uint32_t h = Hash(x, y, seed);
      if (h % every == 0) c.Set(x, y, c.Get(x, y) * (h & 0x100 ? 1.25f : 0.8f));
    }
}

// Darker bands where the wheels run, `at` across the tile (0..1), wrapping along it.
void WheelWear(Canvas& c, float at, float width, float depth, uint32_t seed) {
  const int w = c.width(), h = c.height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The width is half the band's, as a share of the tile: at 0.27 with 0.09 the band spans
      // 0.18 to 0.36. It does not wrap sideways, so it must fit within 0..1.
      const float d = std::fabs(static_cast<float>(x) / w - at) / width;
      if (d >= 1) continue;
      const float n = c.Cloudy(x, y, 16, seed);
      // 1 - d * d fades the band out at its rims, and the noise scales its depth by 0.6 to 1.4.
      c.Set(x, y, c.Get(x, y) * (1 - depth * (1 - d * d) * (0.6f + 0.8f * n)));
    }
}

// A wandering line from (x, y) along `angle`, `length` pixels, drawn round the edges.
void Crack(Canvas& c, float x, float y, float angle, int length, int width, Rgb ink, uint32_t seed) {
  for (int n = 0; n < length; ++n) {
    // The heading turns by at most 0.25 radians a step, so the line wanders without sharp corners.
    angle += (Unit(Hash(n, 0, seed)) - 0.5f) * 0.5f;
    x += std::cos(angle), y += std::sin(angle);
    // The line thickens along x only, so the width shows mainly on cracks that run up or down the
    // tile.
    for (int k = 0; k < width; ++k) {
      // The remainder keeps its sign in C++, so the width is added and taken again: -3 on 128
      // pixels becomes 125.
      const int px = ((static_cast<int>(x) + k) % c.width() + c.width()) % c.width();
      const int py = ((static_cast<int>(y)) % c.height() + c.height()) % c.height();
      c.Over(px, py, ink, 0.8f);
    }
  }
}

// Slabs of `size` pixels, each a shade of its own, with darker joints.
void Slabs(Canvas& c, int sizeX, int sizeY, float spread, float joint, uint32_t seed) {
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      // Integer division gives all pixels of a slab the same hash, and so one shade.
      const float k = 1 + spread * (Unit(Hash(x / sizeX, y / sizeY, seed)) - 0.5f);
      // Only a slab's low edges carry the seam, so neighbours share a single line. The tile's size
      // should be a multiple of the slab's, or the last slab is cut short. A joint above 1 makes
      // the seams lighter.
      const bool seam = x % sizeX == 0 || y % sizeY == 0;
      c.Set(x, y, c.Get(x, y) * (seam ? joint : k));
    }
}

// Soft dark blots (oil, rubber), drawn round the edges.
void Stains(Canvas& c, int count, float radius, float depth, uint32_t seed) {
  const int w = c.width(), h = c.height();
  for (int n = 0; n < count; ++n) {
    const float cx = Unit(Hash(n, 1, seed)) * w, cy = Unit(Hash(n, 2, seed)) * h;
    // Radii vary from half to one and a half times the one given.
    const float r = radius * (0.5f + Unit(Hash(n, 3, seed)));
    for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y)
      for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x) {
        const float d = std::hypot(x - cx, y - cy) / r;
        if (d >= 1) continue;
        // Distance is measured before wrapping, so a blot that crosses an edge continues at the
        // opposite one.
        const int px = (x % w + w) % w, py = (y % h + h) % h;
        c.Set(px, py, c.Get(px, py) * (1 - depth * (1 - d) * (0.7f + 0.6f * Unit(Hash(px, py, seed)))));
      }
  }
}

// Black arcs of rubber, pairs of wheels a car's track apart, drawn round the edges.
void TyreArcs(Canvas& c, int count, float pxPerMetre, uint32_t seed) {
  const int w = c.width(), h = c.height();
  for (int n = 0; n < count; ++n) {
    const float cx = Unit(Hash(n, 1, seed)) * w, cy = Unit(Hash(n, 2, seed)) * h;
    // Radii run from 3 to 10 metres. At 256 / 12 pixels a metre that is 64 to 213 pixels, with the
    // second mark 32 pixels further out.
    const float r = (3 + 7 * Unit(Hash(n, 3, seed))) * pxPerMetre;
    const float a0 = Unit(Hash(n, 4, seed)) * 2 * kPi, span = 0.6f + 1.6f * Unit(Hash(n, 5, seed));
    const float darkness = 0.25f + 0.4f * Unit(Hash(n, 6, seed));
    for (float track : {0.0f, 1.5f}) {
      const float rr = r + track * pxPerMetre;
      // About one step for each pixel of arc, which keeps the mark unbroken. With zero steps the
      // loop, and its divisions by steps, are skipped.
      const int steps = static_cast<int>(rr * span);
      for (int s = 0; s < steps; ++s) {
        const float a = a0 + span * s / steps;
        const float fade = std::sin(kPi * s / steps);  // the mark comes and goes
        for (float across = -0.1f * pxPerMetre; across <= 0.1f * pxPerMetre; across += 1) {
          const int px = ((static_cast<int>(cx + (rr + across) * std::cos(a))) % w + w) % w;
          const int py = ((static_cast<int>(cy + (rr + across) * std::sin(a))) % h + h) % h;
          c.Over(px, py, Rgb::Of(0x17181A), darkness * fade);
        }
      }
    }
  }
}

// Wear is multiplied in after the stones so that it darkens them too. A caller that lays something
// over the asphalt passes false and adds wear afterwards.
void Asphalt(Canvas& c, uint32_t seed, bool wear) {
  Grain(c, Rgb::Of(0x4B4F55), 0.12f, 0.16f, 32, seed);
  Aggregate(c, 9, seed + 1);
  if (wear)
    for (float at : {0.27f, 0.73f}) WheelWear(c, at, 0.09f, 0.16f, seed + 2);
  if (wear) WheelWear(c, 0.5f, 0.05f, 0.08f, seed + 3);  // the drip line between the wheels
}

void Patch(Canvas& c, uint32_t seed) {
  const int w = c.width(), h = c.height();
  // The patch keeps clear of all four edges, so the tile still joins up. On 256 x 256 pixels it
  // covers columns 32 to 230 and rows 51 to 191.
  const int x0 = w / 8, x1 = w - w / 10, y0 = h / 5, y1 = h * 3 / 4;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const bool edge = x < x0 + 2 || x >= x1 - 2 || y < y0 + 2 || y >= y1 - 2;
      Rgb fresh = Rgb::Of(0x3C3F44) * (1 + 0.14f * (Unit(Hash(x, y, seed)) - 0.5f));
      c.Set(x, y, edge ? Rgb::Of(0x303236) : fresh);
    }
}

// Slabs three quarters of a metre square, then the kerb stones along the u = 1 edge.
void Paving(Canvas& c, uint32_t seed) {
  const int w = c.width(), h = c.height(), kerb = w / 10;
  Grain(c, Rgb::Of(0xB9B4AA), 0.08f, 0.1f, 32, seed);
  Stains(c, 3, 8, 0.12f, seed + 2);
  // With w = 128 the kerb is 12 wide and a slab 29, so four slabs fill the 116 columns before it.
  const int slab = (w - kerb) / 4;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (x >= w - kerb) {  // granite: grey, speckled, a joint each metre
        const float k = 0.95f + 0.25f * (Unit(Hash(x, y, seed + 4)) - 0.5f);
        // The kerb ignores what was painted below it, so stains end at its edge; the slabs
        // multiply it and keep them.
        c.Set(x, y, Rgb::Of(0xA4A4A0) * (y % 43 == 0 || x == w - kerb ? 0.7f : k));
        continue;
      }
      const int row = y / 32;
      const float k = 1 + 0.1f * (Unit(Hash(x / slab, row, seed + 1)) - 0.5f);
      const bool joint = x % slab == 0 || y % 32 == 0;
      c.Set(x, y, c.Get(x, y) * (joint ? 0.76f : k));
    }
}

void Sign(Canvas& c, Tile tile) {
  const int w = c.width(), h = c.height();
  // The half pixel puts the centre between the middle pixels of an even width: for 64 it is 31.5,
  // so columns 0 and 63 are equally far away.
  const float cx = w / 2.0f - 0.5f, cy = h / 2.0f - 0.5f, r = w / 2.0f - 1;
  const Rgb red = Rgb::Of(0xC62828), white = Rgb::Of(0xF4F4F0), blue = Rgb::Of(0x1F5FAF), back = Rgb::Of(0x8D949B);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float dx = std::fabs(x - cx), dy = std::fabs(y - cy), d = std::hypot(dx, dy);
      Rgb p = back;
      switch (tile) {
        case Tile::SignStop: {  // a red octagon
          // The larger of the distances to the straight and the slanted sides. With r = 31, a
          // pixel at dx = dy = 20 gives 28.3, between 26.0 and 28.5, so it is white border.
          const float oct = std::max(std::max(dx, dy), (dx + dy) * 0.7071f);
          p = oct < r * 0.92f ? (oct < r * 0.84f ? red : white) : back;
          break;
        }
        case Tile::SignSpeed:
          p = d < r ? (d < r * 0.78f ? white : red) : back;
          break;
        case Tile::SignParking:
          p = dx < r * 0.9f && dy < r * 0.9f ? (dx < r * 0.8f && dy < r * 0.8f ? blue : white) : back;
          break;
        case Tile::SignCrossing: {  // a blue square with a white triangle
          const bool square = dx < r * 0.9f && dy < r * 0.9f;
          // The apex is at 22% of the height, and each row down widens the triangle by 0.62 pixels
          // on either side.
          const bool tri = y > h * 0.22f && y < h * 0.78f && dx < (y - h * 0.22f) * 0.62f;
          p = square ? (tri ? white : blue) : back;
          break;
        }
        default: break;
      }
      c.Set(x, y, p);
    }
  const Rgb ink = Rgb::Of(0x1A1A1A);
  // Lettering follows the pixel loop, which would paint over it. The 14, 21 and 35 are the glyph
  // height of 7 times the scale.
  if (tile == Tile::SignStop) Letter(c, "STOP", (w - LetterWidth("STOP", 2)) / 2, (h - 14) / 2, 2, white);
  if (tile == Tile::SignSpeed) Letter(c, "50", (w - LetterWidth("50", 3)) / 2, (h - 21) / 2, 3, ink);
  if (tile == Tile::SignParking) Letter(c, "P", (w - LetterWidth("P", 5)) / 2, (h - 35) / 2, 5, white);
  if (tile == Tile::SignCrossing)  // the walker on the triangle
    c.Rect(w / 2 - 3, h / 2 - 2, 6, 14, ink);
}

}  // namespace

void PaintTile(Canvas& c, Tile tile) {
  // Steps of 1000 keep the tiles' derived seeds apart. Renumbering Tile changes the pattern of the
  // surfaces.
  const uint32_t seed = static_cast<uint32_t>(tile) * 1000u + 7u;
  switch (tile) {
    case Tile::Asphalt: Asphalt(c, seed, true); break;
    case Tile::AsphaltCracked:
      Asphalt(c, seed, true);
      // 1.4 radians points almost straight down, and one and a half heights of length carry the
      // crack past the bottom and in again at the top.
      Crack(c, c.width() * 0.3f, 0, 1.4f, c.height() * 3 / 2, 2, Rgb::Of(0x232427), seed + 5);
      break;
    case Tile::AsphaltPatched:
      Asphalt(c, seed, false);
      Patch(c, seed + 6);
      // Worn after patching, so the wheel tracks run across the patch as well.
      for (float at : {0.27f, 0.73f}) WheelWear(c, at, 0.09f, 0.12f, seed + 2);
      break;
    case Tile::AsphaltPlain:
      Asphalt(c, seed, false);
      for (int n = 0; n < 3; ++n)
        Crack(c, Unit(Hash(n, 0, seed)) * c.width(), Unit(Hash(n, 1, seed)) * c.height(), Unit(Hash(n, 2, seed)) * 6,
              90, 1, Rgb::Of(0x2E3034), seed + n);
      break;
    case Tile::Paving: Paving(c, seed); break;
    case Tile::Concrete:
      Grain(c, Rgb::Of(0x8E8C86), 0.14f, 0.1f, 64, seed);
      // Stains and the crack come after the slabs, so they cross the joints unbroken.
      Slabs(c, 128, 128, 0.06f, 0.68f, seed + 1);
      Stains(c, 3, 14, 0.18f, seed + 2);
      Crack(c, 40, 150, 0.3f, 70, 1, Rgb::Of(0x5E5C58), seed + 3);
      break;
    case Tile::YardConcrete:
      Grain(c, Rgb::Of(0x8E8C86), 0.16f, 0.12f, 64, seed);
      Slabs(c, 128, 128, 0.06f, 0.66f, seed + 1);
      Stains(c, 7, 16, 0.32f, seed + 2);
      TyreArcs(c, 3, 256 / 12.0f, seed + 3);
      break;
    case Tile::Grass: {
      Grain(c, Rgb::Of(0x5E8C3E), 0.22f, 0.1f, 32, seed);
      for (int n = 0; n < 1400; ++n) {  // blades: short strokes a shade lighter or darker
        const uint32_t h = Hash(n, 0, seed);
        // Position and shade use separate bits of the hash. Blades are placed and wrapped at 128
        // pixels, so the tile is expected to be 128 square.
        const int x = static_cast<int>(h % 128), y = static_cast<int>((h >> 8) % 128);
        const float k = h & 0x10000 ? 1.22f : 0.78f;
        for (int l = 0; l < 3; ++l) c.Set(x, (y + l) % 128, c.Get(x, (y + l) % 128) * k);
      }
      break;
    }
    case Tile::RoofGravel:
      Grain(c, Rgb::Of(0x7A7A78), 0.12f, 0.4f, 32, seed);
      Stains(c, 3, 12, 0.15f, seed + 1);
      break;
    case Tile::RoofMembrane:
      Grain(c, Rgb::Of(0x55585D), 0.1f, 0.08f, 32, seed);
      // A joint of 1.25 draws light seams, 32 rows apart.
      Slabs(c, 128, 32, 0.05f, 1.25f, seed + 1);
      break;
    case Tile::DriftAsphalt:
      Grain(c, Rgb::Of(0x5A5D62), 0.12f, 0.16f, 64, seed);
      Aggregate(c, 9, seed + 1);
      TyreArcs(c, 9, 256 / 12.0f, seed + 2);
      break;
    // Signs land here; a tile that Sign does not know becomes a plain board in its back colour.
    default: Sign(c, tile); break;
  }
}

}  // namespace scenes::city::atlas
