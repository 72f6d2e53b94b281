/*
 * Packs the city's flat colours, facades, signs and ground tiles into one texture and answers
 * where each of them lies in it. The painters and the UV lookups work from the same layout
 * constants, tile shelves and sign list, so a change to those moves picture and coordinates
 * together. Painting runs in numbered parts over a state the engine holds; the texture is handed
 * out only when the last part is done. The lookups need no painted texture, so meshes can take
 * their coordinates before or after the painting.
 */
#include "scenes/city/city_atlas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "scenes/city/atlas_paint.h"
#include "scenes/city/block_font.h"
#include "scenes/city/companies.h"
#include "scenes/city/placement.h"

namespace scenes::city {
namespace {

using engine::Vec2;
using atlas::Canvas;
using atlas::Rgb;

// Layout of the atlas, in pixels. Facades: 4 x 3 tiles of 256 x 296, their bays 40
// pixels square, with a border of wall so distant (mipmapped) facades do not pick up
// their neighbours. Under them the palette and the signs, then the tiles.
constexpr int kFacadeW = 256, kFacadeH = 296, kBay = 40;
// Centres the bays in the tile: 6 bays of 40 take 240 of the 256 pixels, leaving 8 of wall on each
// side. Downwards, 7 rows (six upper floors and the shop) take 280 of 296, again leaving 8.
constexpr int kFacadeX = (kFacadeW - kFacadeColumns * kBay) / 2;
constexpr int kFacadeY = (kFacadeH - (kFacadeFloors + 1) * kBay) / 2;
constexpr int kPaletteY = 3 * kFacadeH;
constexpr int kSwatch = 16;
constexpr int kSwatchesPerRow = 512 / kSwatch;
constexpr int kSignX = 512, kSignY = kPaletteY, kSignW = 256, kSignH = 32, kSignRows = 8;
constexpr int kTilesY = kPaletteY + kSignRows * kSignH;
constexpr int kGutter = 8;

// Indexed by the number of the Paint value, so the order must follow the enum. A colour missing at
// the end would still compile and come out as 0, black.
constexpr unsigned kPaintColours[static_cast<int>(Paint::Count)] = {
    0x4B4F55, 0xB9B4AA, 0x9A9A96, 0x5E8C3E, 0x4C7533, 0xC8B98F, 0x8E8C86,  // ground
    0x6B6B6E, 0x4A4C50, 0xA5A29A,                                          // roofs
    0xEDEDE6, 0xE8B923,                                                    // paint on the road
    0x6B4A2E, 0x3F7A35, 0x5C8F2E, 0x2F6B4A,                                // trees
    0x5D6166, 0xFFF4CF, 0x8D949B, 0xA8A49C, 0x33495C, 0x222325, 0x8A6440, 0x2A2D31,
    0xB3322A, 0x2B5C9E, 0x3B7D3F, 0xD9822B,                                // containers
    0xE9E6DF, 0xC62828, 0xB8A27A, 0x8C7A55, 0xF26A1B, 0xD7D2C8,
    0xB8232B, 0x2C5FA8, 0xE9E9E4, 0xE6B422, 0x2B2E33,                      // parked cars
    0x86402E,                                                              // roof tiles
};

struct TileSize {
  int w, h;          // pixels
  float mx, mz;      // metres
};
// In the order of the Tile enum, which also decides how the shelves fill. Metres and pixels are
// independent: the first tile spreads 128 x 256 pixels over 3.5 x 14 m.
constexpr TileSize kTileSizes[static_cast<int>(Tile::Count)] = {
    {128, 256, 3.5f, 14}, {128, 256, 3.5f, 14}, {128, 256, 3.5f, 14}, {256, 256, 7, 7},  // asphalt
    {128, 256, 3, 6},                                                                    // paving
    {256, 256, 12, 12},  {256, 256, 12, 12},  {128, 128, 6, 6},                       // concrete, grass
    {128, 128, 6, 6},    {128, 128, 6, 6},    {256, 256, 12, 12},                     // roofs, drift lot
    {64, 64, 0.75f, 0.75f}, {64, 64, 0.75f, 0.75f}, {64, 64, 0.75f, 0.75f}, {64, 64, 0.75f, 0.75f},  // signs
};
// Relies on the street signs standing last in the enum; a surface added after them would get a
// sign's border instead of a wrapped one.
constexpr bool IsSignTile(Tile t) { return t >= Tile::SignStop; }

struct Spot {
  int x, y;  // the tile's top-left pixel, inside its border
};
// The tiles on shelves, in their order, each in a border of kGutter.
const std::array<Spot, static_cast<int>(Tile::Count)>& TileSpots() {
  // Worked out on the first call and kept, so painting and lookups read the same spots.
  static const std::array<Spot, static_cast<int>(Tile::Count)> spots = [] {
    std::array<Spot, static_cast<int>(Tile::Count)> s{};
    int x = 0, y = kTilesY, shelf = 0;
    for (int i = 0; i < static_cast<int>(Tile::Count); ++i) {
      const TileSize& t = kTileSizes[i];
      // Starts a new shelf when the tile and its two borders would pass the right edge. The first
      // five tiles reach x = 848; the next needs 272 more, which makes 1120 > 1024, so it goes to
      // x = 0 and y moves down by 272, the tallest tile of the shelf it leaves.
      if (x + t.w + 2 * kGutter > kAtlasWidth) x = 0, y += shelf, shelf = 0;
      s[static_cast<std::size_t>(i)] = {x + kGutter, y + kGutter};
      x += t.w + 2 * kGutter;
      shelf = std::max(shelf, t.h + 2 * kGutter);
    }
    return s;
  }();
  return spots;
}

struct Sign {
  std::string label;
  unsigned board, ink;
};
// The companies' yards first, then the other places' signs.
constexpr std::size_t kOtherSigns = 5;
// Two signs to a row give 16 places. kOtherSigns has to match the number of entries pushed after
// the yards below, or this check counts wrongly.
static_assert(kCompanies.size() + kOtherSigns <= 2 * kSignRows, "room on the atlas for every sign");
// A sign's position in this list is its place on the atlas, and labels are the keys for looking it
// up. With a repeated label the earlier entry is the one found.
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

Vec2 Uv(float x, float y) { return {x / kAtlasWidth, y / kAtlasHeight}; }

// Even indices go in the left column and odd ones in the right: index 5 lands in column 1, row 2.
// Filling the whole sign with ink and then a board 3 pixels smaller on each side leaves a frame in
// the colour of the letters.
void PaintSign(engine::Texture& t, const atlas::Clouds& clouds, int index) {
  const Sign& s = Signs()[static_cast<std::size_t>(index)];
  Canvas c(t, clouds, kSignX + (index % 2) * kSignW, kSignY + (index / 2) * kSignH, kSignW, kSignH);
  c.Rect(0, 0, kSignW, kSignH, Rgb::Of(s.ink));
  c.Rect(3, 3, kSignW - 6, kSignH - 6, Rgb::Of(s.board));
  constexpr int kScale = 3;
  const int width = atlas::LetterWidth(s.label.c_str(), kScale);
  atlas::Letter(c, s.label.c_str(), (kSignW - width) / 2, (kSignH - kGlyphHeight * kScale) / 2, kScale, Rgb::Of(s.ink));
}

// A tile's border: the far edges wrapped round for surfaces, the edge drawn out for signs.
void PaintBorder(engine::Texture& t, Tile tile) {
  const Spot spot = TileSpots()[static_cast<std::size_t>(tile)];
  const TileSize& size = kTileSizes[static_cast<int>(tile)];
  const bool wrap = !IsSignTile(tile);
  for (int y = -kGutter; y < size.h + kGutter; ++y)
    for (int x = -kGutter; x < size.w + kGutter; ++x) {
      // The tile itself is skipped, so the copies read finished pixels and never a border pixel.
      // The tile must therefore be painted before its border.
      if (x >= 0 && y >= 0 && x < size.w && y < size.h) continue;
      // Adding the size first keeps the remainder from going negative: in a tile 128 wide, x = -8
      // reads column 120 and x = 128 reads column 0. A sign instead repeats its nearest edge
      // pixel, so its opposite side does not bleed in.
      const int sx = wrap ? (x + size.w) % size.w : std::clamp(x, 0, size.w - 1);
      const int sy = wrap ? (y + size.h) % size.h : std::clamp(y, 0, size.h - 1);
      const uint8_t* from = &t.pixels[(static_cast<std::size_t>(spot.y + sy) * t.width + spot.x + sx) * 4];
      uint8_t* to = &t.pixels[(static_cast<std::size_t>(spot.y + y) * t.width + spot.x + x) * 4];
      std::memcpy(to, from, 4);
    }
}

int SignIndex(const std::string& label) {
  for (int i = 0; i < static_cast<int>(Signs().size()); ++i)
    if (label == Signs()[static_cast<std::size_t>(i)].label) return i;
  return -1;
}

// Brings any style into 0..11, negative ones too: -1 % 12 is -1 in C++, and adding 12 before the
// second remainder gives 11.
int WrapStyle(int style) { return ((style % kFacadeStyles) + kFacadeStyles) % kFacadeStyles; }

}  // namespace

Vec2 PaintUv(Paint paint) {
  int n = static_cast<int>(paint);
  // Points at the middle of the swatch, 8 pixels from each edge, so filtering does not reach the
  // neighbours at once. Paint 34 is column 2, row 1, which gives pixel (40, 912).
  return Uv((n % kSwatchesPerRow) * kSwatch + kSwatch / 2.0f, kPaletteY + (n / kSwatchesPerRow) * kSwatch + kSwatch / 2.0f);
}

// Needs Car0 to Car4 to stay consecutive in the enum. Negative styles wrap as well: -1 gives Car4.
Paint CarPaint(int style) { return static_cast<Paint>(static_cast<int>(Paint::Car0) + ((style % 5) + 5) % 5); }

UvRect FacadeShopUv(int style, int columns) {
  style = WrapStyle(style);
  columns = std::clamp(columns, 1, kFacadeColumns);
  // The shop is the lowest row of the facade, so y1 is its bottom edge. Style 5 is column 1, row
  // 1: x0 = 264 and y1 = 296 + 8 + 280 = 584, and the shop spans 544 to 584. The integer division
  // of the style picks the row.
  const float x0 = (style % 4) * kFacadeW + kFacadeX, y1 = (style / 4) * kFacadeH + kFacadeY + (kFacadeFloors + 1) * kBay;
  return {Uv(x0, y1 - kBay), Uv(x0 + columns * kBay, y1)};
}

UvRect FacadeUpperUv(int style, int columns, int floors) {
  style = WrapStyle(style);
  columns = std::clamp(columns, 1, kFacadeColumns);
  floors = std::clamp(floors, 1, kFacadeFloors);
  // Here y1 is the line where the upper floors meet the shop, and floors are counted up from it.
  // For style 5 with two floors that is 464 to 544, so a short stretch shows the lowest floors of
  // the tile.
  const float x0 = (style % 4) * kFacadeW + kFacadeX, y1 = (style / 4) * kFacadeH + kFacadeY + kFacadeFloors * kBay;
  return {Uv(x0, y1 - floors * kBay), Uv(x0 + columns * kBay, y1)};
}

// Covers the tile without its border; the border serves only samples that fall just outside.
UvRect TileUv(Tile tile) {
  const Spot spot = TileSpots()[static_cast<std::size_t>(tile)];
  const TileSize& size = kTileSizes[static_cast<int>(tile)];
  return {Uv(static_cast<float>(spot.x), static_cast<float>(spot.y)),
          Uv(static_cast<float>(spot.x + size.w), static_cast<float>(spot.y + size.h))};
}

Vec2 TileMetres(Tile tile) {
  const TileSize& size = kTileSizes[static_cast<int>(tile)];
  return {size.mx, size.mz};
}

bool HasSign(const std::string& label) { return SignIndex(label) >= 0; }

UvRect SignUv(const std::string& label) {
  // An unknown label gives -1, raised here to 0, the first sign. Callers that must tell the
  // difference ask HasSign first.
  int i = std::max(0, SignIndex(label));
  const float x0 = kSignX + (i % 2) * kSignW, y0 = kSignY + (i / 2) * kSignH;
  // Signs lie edge to edge with no border between them, so the rectangle is drawn in by one pixel
  // to keep filtering off the neighbour.
  return {Uv(x0 + 1, y0 + 1), Uv(x0 + kSignW - 1, y0 + kSignH - 1)};
}

namespace {

std::shared_ptr<engine::Texture> BlankAtlas() {
  auto t = std::make_shared<engine::Texture>();
  t->name = "CityAtlas";
  t->width = kAtlasWidth;
  t->height = kAtlasHeight;
  // Four bytes a pixel, all 255, so whatever no painter covers stays white.
  t->pixels.assign(static_cast<std::size_t>(kAtlasWidth) * kAtlasHeight * 4, 255);
  return t;
}

// The facades' styles from `first` to before `end`; they take about two thirds of the
// painting, so the first part paints seven of the twelve, the second part the rest and
// the surfaces.
constexpr int kFacadesInFirstPart = 7;
void PaintFacades(engine::Texture& t, const atlas::Clouds& clouds, int first, int end) {
  for (int style = first; style < end; ++style) {
    Canvas c(t, clouds, (style % 4) * kFacadeW, (style / 4) * kFacadeH, kFacadeW, kFacadeH);
    atlas::PaintFacade(c, style, kFacadeX, kFacadeY, kBay);
  }
}

// The palette, the signs and the tiles.
void PaintSurfaces(engine::Texture& texture, const atlas::Clouds& clouds) {
  engine::Texture* t = &texture;
  Canvas palette(*t, clouds, 0, kPaletteY, 512, kSignRows * kSignH);
  palette.Rect(0, 0, 512, kSignRows * kSignH, Rgb::Of(0x808080));
  for (int n = 0; n < static_cast<int>(Paint::Count); ++n)
    palette.Rect((n % kSwatchesPerRow) * kSwatch, (n / kSwatchesPerRow) * kSwatch, kSwatch, kSwatch,
                 Rgb::Of(kPaintColours[n]));
  Canvas(*t, clouds, kSignX, kSignY, kAtlasWidth - kSignX, kSignRows * kSignH).Rect(0, 0, kAtlasWidth, kSignRows * kSignH, Rgb::Of(0x2A2D31));
  // The signs go on after the dark ground above, which would otherwise cover them; places without
  // a sign keep that ground.
  for (int i = 0; i < static_cast<int>(Signs().size()); ++i) PaintSign(*t, clouds, i);
  for (int i = 0; i < static_cast<int>(Tile::Count); ++i) {
    const Tile tile = static_cast<Tile>(i);
    const Spot spot = TileSpots()[static_cast<std::size_t>(i)];
    Canvas c(*t, clouds, spot.x, spot.y, kTileSizes[i].w, kTileSizes[i].h);
    atlas::PaintTile(c, tile);
    PaintBorder(*t, tile);
  }
}

// Part 0 is the first share and any other number paints all the rest, so raising kAtlasParts needs
// a new split here, or the last share would be painted again.
void PaintPart(engine::Texture& t, const atlas::Clouds& clouds, int part) {
  if (part == 0) {
    PaintFacades(t, clouds, 0, kFacadesInFirstPart);
  } else {
    PaintFacades(t, clouds, kFacadesInFirstPart, kFacadeStyles);
    PaintSurfaces(t, clouds);
  }
}

// While painting is under way only `painting` and `clouds` are set; at the end the picture moves
// to `texture` and both are empty again. partsDone is also the number of the next part due.
struct SharedCityAtlas {
  std::shared_ptr<engine::Texture> texture;  // handed out once every part is painted
  std::shared_ptr<engine::Texture> painting;
  std::unique_ptr<atlas::Clouds> clouds;
  int partsDone = 0;
};

}  // namespace

// Paints a separate atlas in one go and leaves the engine's shared one untouched.
std::shared_ptr<engine::Texture> PaintCityAtlas() {
  auto t = BlankAtlas();
  const atlas::Clouds clouds;
  for (int part = 0; part < kAtlasParts; ++part) PaintPart(*t, clouds, part);
  return t;
}

void PaintCityAtlasPart(engine::Engine& engine, int part) {
  SharedCityAtlas& atlas = engine.shared<SharedCityAtlas>();
  // Makes a repeated or early call harmless: with partsDone at 0, part 1 returns without painting.
  if (atlas.texture || part != atlas.partsDone) return;
  if (!atlas.painting) {
    atlas.painting = BlankAtlas();
    atlas.clouds = std::make_unique<atlas::Clouds>();
  }
  PaintPart(*atlas.painting, *atlas.clouds, part);
  if (++atlas.partsDone == kAtlasParts) {
    atlas.texture = std::move(atlas.painting);
    atlas.clouds.reset();
  }
}

std::shared_ptr<engine::Texture> CityAtlas(engine::Engine& engine) {
  // Each pass asks for exactly the part that is due, so the guard lets it through and the loop
  // ends, whether no part, some or all were painted before.
  SharedCityAtlas& atlas = engine.shared<SharedCityAtlas>();
  while (!atlas.texture) PaintCityAtlasPart(engine, atlas.partsDone);
  return atlas.texture;
}

}  // namespace scenes::city
