// The facades: walls of render, brick, concrete panels or glass; windows with frames,
// sills, glass that mirrors the sky, now and then curtains, a balcony or a lit room; a
// shop floor of two shops, each with its lettered fascia, a window display and a door.
#include <cstring>

#include "scenes/city/atlas_paint.h"
#include "scenes/city/block_font.h"

namespace scenes::city::atlas {
namespace {

enum class Wall { Render, Brick, Panels, Glass };
// Single and Tall set one window in each bay of the wall; Ribbon runs a band of glass across the
// bays, and Curtain covers the whole floor.
enum class Windows { Single, Tall, Ribbon, Curtain };

// One facade look, its colours as 0xRRGGBB. Balconies show only with Single or Tall, as the other
// kinds return from PaintUpperFloor before that step.
struct Style {
  unsigned wall;
  Wall kind;
  Windows windows;
  unsigned frame;
  bool balconies;
  bool awning;
};

const Style kStyles[kFacadeStyles] = {
    {0xC9B79C, Wall::Render, Windows::Single, 0xF1EEE6, false, true},
    {0x8FA3B8, Wall::Panels, Windows::Single, 0x3A4048, false, false},
    {0xA8573F, Wall::Brick, Windows::Tall, 0xEDE7DA, false, true},
    {0xD8D2C4, Wall::Render, Windows::Tall, 0x6E5A48, true, false},
    {0xD9A86C, Wall::Render, Windows::Single, 0x4F6B45, false, true},
    {0x7D8794, Wall::Panels, Windows::Single, 0xC9CCD0, false, false},
    {0xC9B79C, Wall::Panels, Windows::Ribbon, 0x50565E, false, false},
    {0x5C7E9C, Wall::Glass, Windows::Curtain, 0xB8C2CC, false, false},
    {0x9A4B36, Wall::Brick, Windows::Ribbon, 0xE5E0D6, false, true},
    {0xE3DED2, Wall::Render, Windows::Tall, 0x8A8F96, true, false},
    {0xCF9C62, Wall::Panels, Windows::Ribbon, 0x3E3A36, false, true},
    {0x2F3C4A, Wall::Glass, Windows::Curtain, 0x6F7C88, false, false},
};

// Picked by 3 * style + shop, wrapped at the table's size: style 1 starts at index 3, with MARKET
// and then PIZZA.
const char* const kShops[2 * kFacadeStyles] = {
    "CAFE",  "BAKERY", "BOOKS", "MARKET", "PIZZA", "BANK",  "SHOES", "HOTEL",  "FLOWERS", "KEBAB",  "TAILOR", "PHOTO",
    "TOYS",  "JUICE",  "BARBER", "TEA",   "LAMPS", "MUSIC", "SPORT", "PHONES", "BIKES",   "GIFTS",  "OPTICS", "DELI"};
const unsigned kFascias[] = {0x1F5F8B, 0xB3322A, 0x2E7D4F, 0x222831, 0xE0A526, 0x6A3D8F, 0xD9D4C7, 0x0F6E6E};

// Glass that mirrors the sky: light at the top, darker down, a streak across.
Rgb GlassAt(int x, int y, int w, int h, uint32_t seed) {
  // The divisor stays at 1 or more for a pane one pixel high. The factor 1.3 reaches the dark
  // colour about 77% of the way down.
  const float t = static_cast<float>(y) / std::max(1, h - 1);
  Rgb c = Lerp(Rgb::Of(0x9DBCD6), Rgb::Of(0x2C4257), std::min(1.0f, t * 1.3f));
  // x + y is constant along a diagonal, so the streak slants; the seed shifts it by 0 to 6 pixels.
  const float streak = static_cast<float>(x + y) - 0.8f * w - (seed % 7);
  if (streak > 0 && streak < 3) c = Lerp(c, Rgb::Of(0xDCE8F2), 0.45f);
  return c;
}

// Fills the whole canvas, not just the tile at (x0, y0), so it must run before anything else is
// painted.
void PaintWall(Canvas& c, const Style& s, int style) {
  const Rgb wall = Rgb::Of(s.wall);
  const int w = c.width(), h = c.height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float k = 0.95f + 0.08f * c.Cloudy(x, y, 32, 11u + style);
      k += (Unit(Hash(x, y, 3u + style)) - 0.5f) * 0.06f;
      if (s.kind == Wall::Brick) {
        // Courses are 4 pixels high, the fourth row mortar; bricks are 10 wide. Odd courses shift
        // by half a brick: upright joints fall at x = 5, 15, 25 instead of 0, 10, 20.
        const int course = y / 4;
        const bool mortar = y % 4 == 3 || (x + (course % 2) * 5) % 10 == 0;
        // Hashing the brick's number, not the pixel, gives a whole brick one shade.
        k *= mortar ? 1.18f : 0.94f + 0.1f * Unit(Hash((x + (course % 2) * 5) / 10, course, 5u + style));
      }
      c.Set(x, y, wall * k);
    }
}

// Needs the wall painted first, because the shadows multiply what is there. Trim and shadows reach
// 3 rows above the given rectangle, 5 below it and 2 columns to either side.
void PaintWindow(Canvas& c, const Style& s, int x, int y, int w, int h, uint32_t seed) {
  const Rgb frame = Rgb::Of(s.frame);
  c.Rect(x - 1, y - 1, w + 2, h + 2, frame);
  const bool lit = seed % 17 == 0, curtains = seed % 5 == 1;
  // Starting at 1 leaves the rectangle's outermost pixels as frame, which makes the frame two
  // pixels thick.
  for (int yy = 1; yy < h - 1; ++yy)
    for (int xx = 1; xx < w - 1; ++xx) {
      Rgb g = lit ? Lerp(Rgb::Of(0xF6DFA6), Rgb::Of(0xC99A55), static_cast<float>(yy) / h)
                  : GlassAt(xx, yy, w, h, seed);
      // With w = 20 the curtains cover columns 1 to 3 and 16 to 18. A lit window shows none.
      if (curtains && !lit && (xx < w / 5 || xx > w - 1 - w / 5)) g = Lerp(g, Rgb::Of(0xE2D8C6), 0.75f);
      c.Set(x + xx, y + yy, g);
    }
  c.Rect(x + w / 2, y, 1, h, frame);                  // the mullion
  if (h > w) c.Rect(x, y + h / 3, w, 1, frame);        // a transom over tall windows
  c.Rect(x - 2, y + h + 1, w + 4, 2, Rgb::Of(0xE8E4DA));  // the sill
  c.Shade(x - 1, y + h + 3, w + 2, 2, 0.8f);          // its shadow
  c.Shade(x - 1, y - 3, w + 2, 2, 0.88f);              // the lintel's
}

// Needs a bay of at least 3 pixels: the mullion loops step by bay / 2 or bay / 3, and a step of
// zero would never end.
void PaintUpperFloor(Canvas& c, const Style& s, int style, int x0, int y, int bay, int floor) {
  const int columns = kFacadeColumns;
  if (s.windows == Windows::Curtain) {
    for (int yy = 0; yy < bay; ++yy)
      for (int xx = 0; xx < columns * bay; ++xx) {
        Rgb g = Lerp(Rgb::Of(s.wall) * 1.25f, Rgb::Of(s.wall) * 0.7f, static_cast<float>(yy) / bay);
        // Adding floor * bay carries the clouds on from floor to floor instead of repeating them.
        g = Lerp(g, Rgb::Of(0xB9CFE2), 0.25f * c.Cloudy(xx, yy + floor * bay, 64, 40u + style));
        c.Set(x0 + xx, y + yy, g);
      }
    for (int xx = 0; xx <= columns * bay; xx += bay / 2) c.Rect(x0 + xx - 1, y, 2, bay, Rgb::Of(s.frame));
    c.Rect(x0, y + bay - 6, columns * bay, 6, Rgb::Of(s.wall) * 0.55f);  // the spandrel
    c.Rect(x0, y + bay - 7, columns * bay, 1, Rgb::Of(s.frame));
    return;
  }
  if (s.windows == Windows::Ribbon) {
    const int top = y + bay / 4, height = bay / 2;
    // xx % bay restarts the reflection in each bay, and the floor as seed moves its streak.
    for (int yy = 0; yy < height; ++yy)
      for (int xx = 0; xx < columns * bay; ++xx) c.Set(x0 + xx, top + yy, GlassAt(xx % bay, yy, bay, height, floor));
    for (int xx = 0; xx <= columns * bay; xx += bay / 3) c.Rect(x0 + xx - 1, top, 2, height, Rgb::Of(s.frame));
    c.Rect(x0, top - 1, columns * bay, 1, Rgb::Of(s.frame));
    c.Rect(x0, top + height, columns * bay, 2, Rgb::Of(s.frame));
    c.Shade(x0, top + height + 2, columns * bay, 2, 0.85f);
    return;
  }
  for (int col = 0; col < columns; ++col) {
    // floor * 8 + col stays distinct for each window as long as a floor has at most 8 columns.
    const uint32_t seed = Hash(static_cast<uint32_t>(style), static_cast<uint32_t>(floor * 8 + col), 77);
    const int x = x0 + col * bay;
    const bool tall = s.windows == Windows::Tall;
    // For a bay of 40 a tall window is 16 x 24 at (12, 6) within the bay, a single one 20 x 16 at
    // (10, 10).
    const int ww = tall ? bay * 2 / 5 : bay / 2, wh = tall ? bay * 3 / 5 : bay * 2 / 5;
    const int wx = x + (bay - ww) / 2, wy = y + (tall ? bay / 6 : bay / 4);
    PaintWindow(c, s, wx, wy, ww, wh, seed);
    // Balconies alternate like a chessboard. They go over the finished window, with a bar every
    // second pixel so that the glass shows through.
    if (s.balconies && (col + floor) % 2 == 0) {
      const int by = wy + wh * 3 / 5, bw = ww + 12;
      c.Rect(wx - 6, by, bw, 1, Rgb::Of(0x3B3F45));
      for (int xx = 0; xx < bw; xx += 2) c.Rect(wx - 6 + xx, by, 1, wy + wh + 2 - by, Rgb::Of(0x3B3F45));
      c.Rect(wx - 7, wy + wh + 2, bw + 2, 2, Rgb::Of(0xBFBAB0));
      c.Shade(wx - 7, wy + wh + 4, bw + 2, 2, 0.75f);
    }
  }
  // A string course under each floor.
  if (s.kind != Wall::Brick) c.Shade(x0, y + bay - 2, columns * bay, 2, 0.86f);
  else c.Rect(x0, y + bay - 3, columns * bay, 3, Rgb::Of(0xD9D0C0));
}

void PaintShopFloor(Canvas& c, const Style& s, int style, int x0, int y, int bay) {
  const int shopW = 2 * bay, door = bay * 2 / 5;
  for (int shop = 0; shop < kFacadeColumns / 2; ++shop) {
    const int x = x0 + shop * shopW;
    const char* name = kShops[(3 * style + shop) % std::size(kShops)];
    const Rgb fascia = Rgb::Of(kFascias[Hash(static_cast<uint32_t>(style), static_cast<uint32_t>(shop), 9) % std::size(kFascias)]);
    // A pale fascia takes dark ink: 0xD9D4C7 sums to 628, while 0xE0A526 sums to 427 and keeps the
    // light ink.
    const Rgb ink = fascia.r + fascia.g + fascia.b > 450 ? Rgb::Of(0x202020) : Rgb::Of(0xF8F4EA);
    // Piers either side, the fascia over the front, the stall riser under the window.
    c.Rect(x, y, 2, bay, Rgb::Of(s.wall) * 0.85f);
    c.Rect(x + shopW - 2, y, 2, bay, Rgb::Of(s.wall) * 0.85f);
    c.Rect(x + 2, y + 2, shopW - 4, 10, fascia);
    c.Shade(x + 2, y + 11, shopW - 4, 1, 0.6f);
    Letter(c, name, x + (shopW - LetterWidth(name, 1)) / 2, y + 4, 1, ink);
    // The glass starts below the fascia and its dark line, and stops 4 rows short of the floor for
    // the riser: 13 + gh + 4 = bay.
    const int gy = y + 13, gh = bay - 13 - 4;
    // Even shops have the door at the right and odd ones at the left, so a pair's doors stand side
    // by side.
    const int dx = shop % 2 == 0 ? x + shopW - 2 - door : x + 2;
    for (int yy = 0; yy < gh; ++yy)
      for (int xx = 2; xx < shopW - 2; ++xx) c.Set(x + xx, gy + yy, GlassAt(xx, yy, shopW, gh + 14, style * 3u + shop) * 0.8f);
    // Goods in the window: a row of boxes and shapes.
    for (int n = 0; n < 5; ++n) {
      // Separate bits of one hash choose the width (3 to 7), height (3 to 9), shift (0 to 2) and
      // colour.
      const uint32_t h = Hash(static_cast<uint32_t>(style * 3 + shop), static_cast<uint32_t>(n), 21);
      const int iw = 3 + static_cast<int>(h % 5), ih = 3 + static_cast<int>((h >> 4) % 7);
      const int ix = x + 5 + n * (shopW - 10) / 5 + static_cast<int>((h >> 8) % 3);
      // Goods that overlap the door's columns are left out, or the door painted later would cut
      // them off.
      if (ix + iw > dx && ix < dx + door) continue;
      c.Rect(ix, gy + gh - ih - 1, iw, ih, Rgb::Of(kFascias[(h >> 12) % std::size(kFascias)]) * 0.85f);
    }
    c.Rect(x + 2, gy + gh - 1, shopW - 4, 1, Rgb::Of(0x3A3F45));
    c.Rect(dx, gy - 1, door, gh + 5, Rgb::Of(0x2A2E33));  // the door
    // One sample of the glass colours the whole pane, so it has no gradient.
    c.Rect(dx + 2, gy + 1, door - 4, gh - 6, GlassAt(3, 5, 10, 30, 0) * 0.7f);
    c.Rect(dx + door - 4, gy + gh / 2, 2, 3, Rgb::Of(0xD0D0C8));
    c.Rect(x + 2, gy + gh, shopW - 4, 4, Rgb::Of(s.wall) * 0.7f);
    c.Rect(x + 2, gy - 1, shopW - 4, 1, Rgb::Of(0x2A2E33));
    // Comes last so that it hangs over the glass, goods and door.
    if (s.awning) {  // a striped awning over the window, in the fascia's colour
      for (int xx = 2; xx < shopW - 2; ++xx)
        for (int yy = 0; yy < 5; ++yy) c.Set(x + xx, gy + yy, (xx / 5) % 2 ? fascia : Rgb::Of(0xF1EEE6) * (1 - yy * 0.03f));
      c.Shade(x + 2, gy + 5, shopW - 4, 2, 0.7f);
    }
  }
}

}  // namespace

// The gap after the last letter is not counted: BANK at scale 1 is 4 * 6 - 1 = 23. Empty text
// gives 0, not a negative width.
int LetterWidth(const char* text, int scale) {
  const int n = static_cast<int>(std::strlen(text));
  return n > 0 ? n * (kGlyphWidth + 1) * scale - scale : 0;
}

void Letter(Canvas& c, const char* text, int x, int y, int scale, Rgb ink) {
  for (int n = 0; text[n]; ++n)
    for (int row = 0; row < kGlyphHeight; ++row) {
      const unsigned bits = GlyphRow(text[n], row);
      // Bit 4 is the leftmost column, hence the reversed shift. Rect clips, so letters past the
      // canvas edge are cut.
      for (int col = 0; col < kGlyphWidth; ++col)
        if (bits & (1u << (kGlyphWidth - 1 - col)))
          c.Rect(x + n * (kGlyphWidth + 1) * scale + col * scale, y + row * scale, scale, scale, ink);
    }
}

// The style must not be negative. Only the look wraps; the raw number still seeds the noise and
// picks the shops. Floor 0 is the top one.
void PaintFacade(Canvas& c, int style, int x0, int y0, int bay) {
  const Style& s = kStyles[style % kFacadeStyles];
  PaintWall(c, s, style);
  for (int floor = 0; floor < kFacadeFloors; ++floor) PaintUpperFloor(c, s, style, x0, y0 + floor * bay, bay, floor);
  PaintShopFloor(c, s, style, x0, y0 + kFacadeFloors * bay, bay);
}

}  // namespace scenes::city::atlas
