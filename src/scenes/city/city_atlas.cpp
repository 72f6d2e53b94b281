#include "scenes/city/city_atlas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "scenes/city/block_font.h"
#include "scenes/city/companies.h"
#include "scenes/city/placement.h"

namespace scenes::city {
namespace {

using engine::Vec2;

// Layout of the atlas, in pixels. Facades: 4 x 3 tiles of 256, each with an 8 px gutter
// of wall colour so distant (mipmapped) facades do not pick up their neighbours.
constexpr int kTile = 256;
constexpr int kGutter = 8;
constexpr int kWindowW = (kTile - 2 * kGutter) / kFacadeColumns;  // 30
constexpr int kWindowH = (kTile - 2 * kGutter) / kFacadeFloors;   // 15
constexpr int kPaletteY = 3 * kTile;
constexpr int kSwatch = 16;
constexpr int kSwatchesPerRow = 512 / kSwatch;
constexpr int kSignX = 512, kSignY = 3 * kTile, kSignW = 256, kSignH = 32;

constexpr unsigned kPaintColours[static_cast<int>(Paint::Count)] = {
    0x4B4F55, 0xB9B4AA, 0x9A9A96, 0x5E8C3E, 0x4C7533, 0xC8B98F, 0x8E8C86,  // ground
    0x6B6B6E, 0x4A4C50, 0xA5A29A,                                          // roofs
    0xEDEDE6, 0xE8B923,                                                    // paint on the road
    0x6B4A2E, 0x3F7A35, 0x5C8F2E, 0x2F6B4A,                                // trees
    0x5D6166, 0xFFE9A8, 0x8D949B, 0xA8A49C, 0x33495C, 0x222325, 0x8A6440, 0x2A2D31,
    0xB3322A, 0x2B5C9E, 0x3B7D3F, 0xD9822B,                                // containers
    0xE9E6DF, 0xC62828, 0xB8A27A, 0x8C7A55, 0xF26A1B, 0xD7D2C8,
    0xB8232B, 0x2C5FA8, 0xE9E9E4, 0xE6B422, 0x2B2E33,                      // parked cars
};

struct Sign {
  std::string label;
  unsigned board, ink;
};
// The companies' yards first, then the other places' signs.
constexpr std::size_t kOtherSigns = 5;
static_assert(kCompanies.size() + kOtherSigns <= 2 * (kAtlasSize - kSignY) / kSignH, "room on the atlas for every sign");
const std::vector<Sign>& Signs() {
  static const std::vector<Sign> signs = [] {
    std::vector<Sign> list;
    for (const CompanyYard& yard : kCompanies) list.push_back({SignLabel(yard.company), yard.signColor, 0xFFFFFF});
    list.push_back({"FUEL", 0xC62828, 0xFFFFFF});
    list.push_back({"DRIFT", 0x212121, 0xF2C230});
    list.push_back({"KHAKI RAMP", 0xC3B091, 0x2B2B2B});
    // The marks at the pickup zones and the lit delivery zone.
    list.push_back({"PICK UP", 0xF2C230, 0x212121});
    list.push_back({"DELIVER", 0x37E0FF, 0x10202A});
    return list;
  }();
  return signs;
}

const unsigned kWalls[6] = {0xC9B79C, 0x8FA3B8, 0xB86F52, 0xD8D2C4, 0xD9A86C, 0x7D8794};

Vec2 Uv(float x, float y) { return {x / kAtlasSize, y / kAtlasSize}; }

class Canvas {
 public:
  explicit Canvas(engine::Texture& t) : t_(t) {}
  void Rect(int x, int y, int w, int h, unsigned rgb, float shade = 1) {
    uint8_t r = Channel(rgb >> 16, shade), g = Channel(rgb >> 8, shade), b = Channel(rgb, shade);
    for (int yy = std::max(0, y); yy < std::min(t_.height, y + h); ++yy)
      for (int xx = std::max(0, x); xx < std::min(t_.width, x + w); ++xx) {
        uint8_t* p = &t_.pixels[(static_cast<std::size_t>(yy) * t_.width + xx) * 4];
        p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
      }
  }

 private:
  static uint8_t Channel(unsigned v, float shade) {
    return static_cast<uint8_t>(std::clamp(std::lround((v & 0xff) * shade), 0L, 255L));
  }
  engine::Texture& t_;
};

uint32_t Mix(uint32_t a, uint32_t b) {
  uint32_t h = a * 2654435761u ^ (b + 0x9e3779b9u + (a << 6) + (a >> 2));
  return h ^ (h >> 15);
}

void PaintFacade(Canvas& c, int style) {
  const int x0 = (style % 4) * kTile, y0 = (style / 4) * kTile;
  const unsigned wall = kWalls[style % 6];
  const bool bands = style >= 6;  // ribbon windows rather than single ones
  c.Rect(x0, y0, kTile, kTile, wall);
  for (int floor = 0; floor < kFacadeFloors; ++floor) {
    const int y = y0 + kGutter + floor * kWindowH;
    const bool shop = floor == kFacadeFloors - 1;
    c.Rect(x0 + kGutter, y + kWindowH - 1, kTile - 2 * kGutter, 1, wall, 0.82f);  // floor line
    for (int col = 0; col < kFacadeColumns; ++col) {
      const int x = x0 + kGutter + col * kWindowW;
      const float lit = 0.75f + static_cast<float>(Mix(style * 131 + floor, col) % 40) / 100.0f;
      if (shop) {
        c.Rect(x + 2, y + 1, kWindowW - 4, 3, style % 2 ? 0xB3322A : 0x2B5C9E);  // awning
        c.Rect(x + 3, y + 5, kWindowW - 6, kWindowH - 6, 0x2E4454, lit);
        c.Rect(x + kWindowW / 2 - 1, y + 5, 2, kWindowH - 6, wall, 0.7f);
      } else if (bands) {
        c.Rect(x, y + 4, kWindowW, 7, 0x3A5568, lit);
        c.Rect(x + kWindowW - 2, y + 4, 2, 7, wall, 0.65f);  // mullion
      } else {
        c.Rect(x + 7, y + 2, kWindowW - 14, kWindowH - 5, wall, 0.7f);  // frame
        c.Rect(x + 8, y + 3, kWindowW - 16, kWindowH - 7, 0x33495C, lit);
      }
    }
  }
}

void PaintSign(Canvas& c, int index) {
  const Sign& s = Signs()[static_cast<std::size_t>(index)];
  const int x0 = kSignX + (index % 2) * kSignW, y0 = kSignY + (index / 2) * kSignH;
  c.Rect(x0, y0, kSignW, kSignH, s.ink);
  c.Rect(x0 + 3, y0 + 3, kSignW - 6, kSignH - 6, s.board);
  constexpr int kScale = 3, kAdvance = (kGlyphWidth + 1) * kScale;
  const std::string text = s.label;
  const int width = static_cast<int>(text.size()) * kAdvance - kScale;
  const int tx = x0 + (kSignW - width) / 2, ty = y0 + (kSignH - kGlyphHeight * kScale) / 2;
  for (std::size_t n = 0; n < text.size(); ++n)
    for (int row = 0; row < kGlyphHeight; ++row) {
      unsigned bits = GlyphRow(text[n], row);
      for (int col = 0; col < kGlyphWidth; ++col)
        if (bits & (1u << (kGlyphWidth - 1 - col)))
          c.Rect(tx + static_cast<int>(n) * kAdvance + col * kScale, ty + row * kScale, kScale, kScale, s.ink);
    }
}

int SignIndex(const std::string& label) {
  for (int i = 0; i < static_cast<int>(Signs().size()); ++i)
    if (label == Signs()[static_cast<std::size_t>(i)].label) return i;
  return -1;
}

}  // namespace

Vec2 PaintUv(Paint paint) {
  int n = static_cast<int>(paint);
  return Uv((n % kSwatchesPerRow) * kSwatch + kSwatch / 2.0f, kPaletteY + (n / kSwatchesPerRow) * kSwatch + kSwatch / 2.0f);
}

Paint CarPaint(int style) { return static_cast<Paint>(static_cast<int>(Paint::Car0) + ((style % 5) + 5) % 5); }

UvRect FacadeUv(int style, int columns, int floors) {
  style = ((style % kFacadeStyles) + kFacadeStyles) % kFacadeStyles;
  columns = std::clamp(columns, 1, kFacadeColumns);
  floors = std::clamp(floors, 1, kFacadeFloors);
  const float x0 = (style % 4) * kTile + kGutter, y1 = (style / 4) * kTile + kTile - kGutter;
  return {Uv(x0, y1 - floors * kWindowH), Uv(x0 + columns * kWindowW, y1)};
}

bool HasSign(const std::string& label) { return SignIndex(label) >= 0; }

UvRect SignUv(const std::string& label) {
  int i = std::max(0, SignIndex(label));
  const float x0 = kSignX + (i % 2) * kSignW, y0 = kSignY + (i / 2) * kSignH;
  return {Uv(x0 + 1, y0 + 1), Uv(x0 + kSignW - 1, y0 + kSignH - 1)};
}

std::shared_ptr<engine::Texture> PaintCityAtlas() {
  auto t = std::make_shared<engine::Texture>();
  t->name = "CityAtlas";
  t->width = t->height = kAtlasSize;
  t->pixels.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize * 4, 255);
  Canvas c(*t);
  for (int style = 0; style < kFacadeStyles; ++style) PaintFacade(c, style);
  c.Rect(0, kPaletteY, 512, kAtlasSize - kPaletteY, 0x808080);
  for (int n = 0; n < static_cast<int>(Paint::Count); ++n)
    c.Rect((n % kSwatchesPerRow) * kSwatch, kPaletteY + (n / kSwatchesPerRow) * kSwatch, kSwatch, kSwatch,
           kPaintColours[n]);
  c.Rect(kSignX, kSignY, kAtlasSize - kSignX, kAtlasSize - kSignY, 0x2A2D31);
  for (int i = 0; i < static_cast<int>(Signs().size()); ++i) PaintSign(c, i);
  return t;
}

}  // namespace scenes::city
