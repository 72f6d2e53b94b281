// UI drawing and taps on the offscreen SDL platform: panel colours where the layout puts
// them, taps after a window resize, text drawn as stored, pressed buttons.
#include <array>

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/font_set.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/widget.h"
#include "sdl_test_util.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using sdltest::Rgba;

// The panel and the page behind it are close in colour: red 0x1E against 0x14, green 0x2F against
// 0x20, blue 0x42 against 0x2E, or 10, 15 and 20 steps apart. A check meant to tell them apart
// needs a tolerance below that.
const Color kPanel = Color::Rgb(0x1E2F42);
const Color kAccent = Color::Rgb(0xF28C28);
const Color kTeal = Color::Rgb(0x2BB3A3);
const Color kBackground = Color::Rgb(0x14202E);

// Returns the page, not the canvas root, so that what a test adds becomes a child of the
// full-window image. That image gives every uncovered pixel a known colour to compare with.
GameObject& Canvas(engine::Scene& s) {
  auto& root = s.CreateObject("Canvas");
  root.AddComponent<engine::Canvas>();
  root.AddComponent<engine::Widget>().Stretch();
  auto& page = s.CreateObject("Page", &root);
  page.AddComponent<engine::Widget>().Stretch();
  page.AddComponent<engine::Image>().color = kBackground;
  return page;
}

// The anchor is a fraction of the parent and also picks the point of the panel that is put there,
// at least for the corners and the centre. With {1, 1}, {-20, -20} and 160 x 120 on a 1280 x 720
// page, the panel's lower right corner lies at 1260, 700 and its upper left at 1100, 580.
GameObject& Panel(engine::Scene& s, GameObject& parent, const char* name, Vec2 anchor, Vec2 offset, Vec2 size,
                  Color color, float radius = 0) {
  auto& o = s.CreateObject(name, &parent);
  o.AddComponent<engine::Widget>().Place(anchor, offset, size);
  auto& image = o.AddComponent<engine::Image>();
  image.color = color;
  image.cornerRadius = radius;
  return o;
}

// Returns the Text so that a caller can still change its font, alignment or colour before the
// scene is drawn. The default colour is repeated as the foreground in the test that rasterises the
// Latin label itself; change both together.
engine::Text& Label(engine::Scene& s, GameObject& parent, const char* name, const std::string& text, Vec2 anchor,
                    Vec2 size, float fontSize = 32) {
  auto& o = s.CreateObject(name, &parent);
  o.AddComponent<engine::Widget>().Place(anchor, {}, size);
  auto& t = o.AddComponent<engine::Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.color = Color::Rgb(0xF4F1E8);
  return t;
}

// A sprite of a whole 2x1 texture, sampled without filtering: `left` and `right` (RGB).
std::shared_ptr<engine::Sprite> TwoTexelSprite(std::array<uint8_t, 3> left, std::array<uint8_t, 3> right) {
  auto tex = std::make_shared<engine::Texture>();
  tex->width = 2;
  tex->height = 1;
  // Filtering would mix the two colours around the middle, and a probe in either half could read a
  // blend instead of the exact texel.
  tex->smooth = false;
  // One row of two RGBA texels, 2 x 1 x 4 = 8 bytes, both fully opaque.
  tex->pixels = {left[0], left[1], left[2], 255, right[0], right[1], right[2], 255};
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->texture = tex;
  return sprite;
}

// Gives the rectangle from the last layout, in picture pixels with y growing downwards, so a frame
// must have run since the widget was added or the picture resized. The name has to belong to an
// object with a Widget, as neither lookup is checked for null.
engine::Rect RectOf(engine::Scene& s, const char* name) {
  return s.Find(name)->GetComponent<engine::Widget>()->screenRect;
}

// Takes window points, not picture pixels; the two differ once the drawn size is not the window's.
// Fractions are cut off, since SDL's mouse events hold whole numbers. The event is just queued
// here and reaches the game when a later frame reads the queue.
void PushMouse(Uint32 type, float x, float y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = static_cast<Sint32>(x);
    e.motion.y = static_cast<Sint32>(y);
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(x);
    e.button.y = static_cast<Sint32>(y);
  }
  // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
  // number on error. ASSERT leaves this helper but not the calling test, which runs on with its
  // failure recorded.
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// Checks the layout against pixels at fixed places in a saved screenshot, then compares one of
// them with the frame read back from the engine. Each panel is probed a few pixels inside and
// outside its edges, so a small shift or a flipped y shows up.
TEST(SdlUi, PanelsShowTheirColourWhereTheLayoutPutsThem) {
  SDL_ENGINE_OR_SKIP(engine);
  sdltest::LoadScene(*engine, "panels", [](engine::Scene& s) {
    auto& page = Canvas(s);
    Panel(s, page, "TopLeft", {0, 0}, {20, 20}, {200, 100}, kAccent);
    Panel(s, page, "BottomRight", {1, 1}, {-20, -20}, {160, 120}, kTeal);
    Panel(s, page, "Rounded", {0.5f, 0.5f}, {}, {300, 160}, kPanel, 40);
  });
  std::string path = ::testing::TempDir() + "/kamion_ui_panels.png";
  ASSERT_TRUE(engine->platform().SaveScreenshot(path));
  int w = 0, h = 0, n = 0;
  unsigned char* png = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(png, nullptr);
  ASSERT_EQ(w, 1280);
  ASSERT_EQ(h, 720);
  auto at = [&](int x, int y) {
    // Rows are packed from the top at four bytes a pixel, as stbi_load was asked for four channels
    // whatever the file holds. The cast makes the index arithmetic run in size_t.
    const unsigned char* p = png + (static_cast<std::size_t>(y) * w + x) * 4;
    return Rgba{p[0], p[1], p[2], p[3]};
  };
  auto* scene = engine->scene();
  // The PNG's first row is the top of the window, as the layout's y.
  engine::Rect tl = RectOf(*scene, "TopLeft");
  EXPECT_FLOAT_EQ(tl.x, 20);
  EXPECT_FLOAT_EQ(tl.y, 20);
  // The panel covers x 20 to 220 and y 20 to 120, so 25, 25 and 215, 115 lie five pixels inside
  // opposite corners, and 15, 15 and 225, 125 five pixels outside them.
  EXPECT_TRUE(sdltest::Near(at(25, 25), sdltest::FromColor(kAccent)));
  EXPECT_TRUE(sdltest::Near(at(215, 115), sdltest::FromColor(kAccent)));
  EXPECT_TRUE(sdltest::Near(at(15, 15), sdltest::FromColor(kBackground)));
  EXPECT_TRUE(sdltest::Near(at(225, 125), sdltest::FromColor(kBackground)));
  engine::Rect br = RectOf(*scene, "BottomRight");
  EXPECT_TRUE(sdltest::Near(at(static_cast<int>(br.x + 5), static_cast<int>(br.y + 5)), sdltest::FromColor(kTeal)));
  // The panel ends at 1260, 700, which is the window's size less the offset of 20.
  EXPECT_TRUE(sdltest::Near(at(1255, 695), sdltest::FromColor(kTeal)));
  EXPECT_TRUE(sdltest::Near(at(1265, 705), sdltest::FromColor(kBackground)));
  // Rounded corners: the centre is the panel, the very corner the page behind it.
  engine::Rect r = RectOf(*scene, "Rounded");
  EXPECT_TRUE(sdltest::Near(at(640, 360), sdltest::FromColor(kPanel)));
  // The rectangle starts at 490, 280 and its corner circle has radius 40 around 530, 320. The
  // probe at 492, 282 is 38 pixels from that centre on both axes, about 54 in all, and so falls
  // outside the curve. The next probe, halfway down the same edge, is clear of both corners.
  EXPECT_TRUE(sdltest::Near(at(static_cast<int>(r.x + 2), static_cast<int>(r.y + 2)), sdltest::FromColor(kBackground)));
  EXPECT_TRUE(sdltest::Near(at(static_cast<int>(r.x + 2), static_cast<int>(r.y + r.height / 2)), sdltest::FromColor(kPanel)));
  // The `at` lambda reads this buffer, so it must not be called after this.
  stbi_image_free(png);
  std::remove(path.c_str());

  // The PNG and the frame read back agree.
  auto frame = sdltest::Grab(*engine);
  EXPECT_TRUE(sdltest::Near(frame.At(25, 25), sdltest::FromColor(kAccent)));
}

// A frame is finished, and shown, as the next one is drawn: its UI draws are counted as
// soon as it is drawn, and it shows the UI as it was laid out for it, whatever the game
// changes before it is finished.
TEST(SdlUi, AFrameCountsItsUiDrawsAtOnceAndShowsItsOwnLayout) {
  SDL_ENGINE_OR_SKIP(engine);
  sdltest::LoadScene(*engine, "late", [](engine::Scene& s) {
    auto& page = Canvas(s);
    Panel(s, page, "Card", {0, 0}, {20, 20}, {200, 100}, kAccent);
    Label(s, page, "Title", "KAMION", {0.5f, 0.5f}, {400, 80});
  });
  sdltest::Frames(*engine, 1);
  const engine::RenderStats stats = engine->platform().renderStats();
  EXPECT_GE(stats.drawCalls, 2) << "the plain quads and the glyphs";
  // A quad is two triangles: two panels and six letters make 8 quads, or at least 16 triangles.
  EXPECT_GE(stats.triangles, 2 * (2 + 6)) << "the page, the card and six letters";

  // Changed after the frame was drawn but before it is read back. The grab must still give the old
  // colour; the new one appears after one more frame has been laid out.
  engine->scene()->Find("Card")->GetComponent<engine::Image>()->color = kTeal;
  const auto frame = sdltest::Grab(*engine);
  EXPECT_TRUE(sdltest::Near(frame.At(25, 25), sdltest::FromColor(kAccent)));
  sdltest::Frames(*engine, 1);
  EXPECT_TRUE(sdltest::Near(sdltest::Grab(*engine).At(25, 25), sdltest::FromColor(kTeal)));
}

TEST(SdlUi, ATurnedWidgetDrawsTurnedWithItsChildren) {
  // A dial with an upright bar and a mark above its centre, turned a quarter clockwise:
  // the bar lies across and the mark sits to the right.
  SDL_ENGINE_OR_SKIP(engine);
  sdltest::LoadScene(*engine, "turned", [](engine::Scene& s) {
    auto& page = Canvas(s);
    // Fully transparent, so the page shows wherever neither child lies and the probes can find the
    // places the turn has emptied.
    auto& dial = Panel(s, page, "Dial", {0.5f, 0.5f}, {}, {300, 300}, Color{0, 0, 0, 0});
    dial.GetComponent<engine::Widget>()->rotation = 90;
    Panel(s, dial, "Bar", {0.5f, 0.5f}, {}, {30, 200}, kTeal);
    Panel(s, dial, "Mark", {0.5f, 0.5f}, {0, -130}, {30, 30}, kAccent);
  });
  auto frame = sdltest::Grab(*engine);
  // Unturned, the bar covers x 625 to 655 and y 260 to 460; turned about the shared centre it
  // covers x 540 to 740 and y 345 to 375. The mark moves from 640, 230 to 770, 360. The three
  // background points are where the bar's ends and the mark would be without the turn.
  const struct {
    int x, y;
    Color want;
  } points[] = {
      {640 + 80, 360, kTeal},        {640 - 80, 360, kTeal},        {640, 360 - 80, kBackground},
      {640, 360 + 80, kBackground},  {640 + 130, 360, kAccent},     {640, 360 - 130, kBackground},
  };
  for (const auto& p : points) {
    SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
    EXPECT_TRUE(sdltest::Near(frame.At(p.x, p.y), sdltest::FromColor(p.want)));
  }
  // Turning affects drawing, while screenRect keeps the upright 30 x 200 box. Code that needs the
  // drawn place of a turned widget can't take it from screenRect alone.
  engine::Rect bar = RectOf(*engine->scene(), "Bar");
  EXPECT_FLOAT_EQ(bar.height, 200) << "the layout itself is not turned";
}

TEST(SdlUi, TapClicksTheButtonAtAnyDrawnSize) {
  // The picture is drawn at the settings' size and scaled into the 1280 x 720 window:
  // a click at a window point lands on the button drawn under it.
  for (Vec2 size : {Vec2{1600, 900}, Vec2{960, 720}, Vec2{770, 433}}) {
    SDL_ENGINE_OR_SKIP(engine);
    int clicks = 0, otherClicks = 0;
    sdltest::LoadScene(*engine, "tap", [&](engine::Scene& s) {
      auto& page = Canvas(s);
      auto& b = Panel(s, page, "Play", {0.25f, 0.75f}, {0, 0}, {220, 90}, kAccent, 12);
      b.AddComponent<engine::Button>().AddListener([&] { ++clicks; });
      auto& other = Panel(s, page, "Other", {0.75f, 0.25f}, {0, 0}, {220, 90}, kTeal, 12);
      other.AddComponent<engine::Button>().AddListener([&] { ++otherClicks; });
    });
    auto* scene = engine->scene();
    engine::Rect before = RectOf(*scene, "Play");

    // The settings are applied by the next frame, which also lays the page out again, so the sizes
    // and rectangles below are read after it.
    engine->renderSettings().screenWidth = static_cast<int>(size.x);
    engine->renderSettings().screenHeight = static_cast<int>(size.y);
    sdltest::Frames(*engine, 1);
    ASSERT_EQ(engine->platform().windowWidth(), static_cast<int>(size.x));
    ASSERT_EQ(engine->platform().windowHeight(), static_cast<int>(size.y));
    auto frame = sdltest::Grab(*engine);
    ASSERT_EQ(frame.width, static_cast<int>(size.x));
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &windowW, &windowH);
    EXPECT_EQ(windowW, 1280) << "the window keeps its size";
    EXPECT_EQ(windowH, 720);

    engine::Rect after = RectOf(*scene, "Play");
    // Proves that the layout moved with the new size; a click aimed with the old rectangle would
    // be testing the wrong place.
    EXPECT_NE(after.x, before.x);
    Vec2 c = after.Center();
    // The button is drawn where it now is.
    EXPECT_TRUE(sdltest::Near(frame.At(static_cast<int>(c.x), static_cast<int>(c.y)), sdltest::FromColor(kAccent)));

    // Turns picture pixels into window points, each axis on its own. In a 960 x 720 picture, x 240
    // becomes 240 * 1280 / 960 = 320, while y stays as it is.
    const Vec2 point{c.x * 1280 / size.x, c.y * 720 / size.y};
    PushMouse(SDL_MOUSEMOTION, point.x, point.y);
    PushMouse(SDL_MOUSEBUTTONDOWN, point.x, point.y);
    // Press and release are handled in separate frames, so that the held state can be seen in
    // between.
    sdltest::Frames(*engine, 1);
    EXPECT_TRUE(scene->Find("Play")->GetComponent<engine::Button>()->pressed());
    PushMouse(SDL_MOUSEBUTTONUP, point.x, point.y);
    sdltest::Frames(*engine, 1);
    EXPECT_EQ(clicks, 1) << "drawn at " << size.x << "x" << size.y;
    EXPECT_EQ(otherClicks, 0);
    // Cutting to whole window points loses less than one point, which is at most 1600 / 1280 =
    // 1.25 picture pixels at the largest size, well inside the tolerance.
    EXPECT_NEAR(engine->input().mousePosition().x, c.x, 2.5f);  // SDL's events carry whole points
    EXPECT_NEAR(engine->input().mousePosition().y, c.y, 2.5f);
  }
}

TEST(SdlUi, TheWindowKeepsItsSizeAndShowsThePictureScaled) {
  SDL_ENGINE_OR_SKIP(engine);
  sdltest::LoadScene(*engine, "window", [](engine::Scene& s) { Canvas(s); });
  std::vector<std::string> errors;
  // Collects the errors logged while the window changes. The sink holds a reference to `errors`,
  // so the former sink is put back before that vector goes out of scope.
  const engine::LogSink before = engine::SetLogSink([&](engine::LogLevel level, const std::string& text) {
    if (level == engine::LogLevel::Error) errors.push_back(text);
  });
  EXPECT_EQ(engine->platform().windowWidth(), 1280);
  // Resized by hand (as a player dragging the window edge): the picture keeps its size.
  SDL_Window* window = SDL_GetWindowFromID(1);
  // The window need not have id 1, so the one that owns the current GL context serves when that id
  // finds nothing.
  if (!window) window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  // Leaves the window at 1000 x 600 while the picture stays at 1280 x 720, so the two sizes can be
  // told apart in every check that follows.
  SDL_SetWindowSize(window, 1000, 600);
  sdltest::Frames(*engine, 2);
  EXPECT_EQ(engine->platform().windowWidth(), 1280);
  EXPECT_EQ(sdltest::Grab(*engine).width, 1280);
  // Goes into full screen for one frame and out again together with a new picture size, so one
  // frame has to handle both changes.
  engine->renderSettings().fullScreen = true;
  sdltest::Frames(*engine, 1);
  engine->renderSettings().fullScreen = false;
  engine->renderSettings().screenWidth = 1024;
  engine->renderSettings().screenHeight = 576;
  sdltest::Frames(*engine, 1);
  EXPECT_EQ(engine->platform().windowWidth(), 1024);
  EXPECT_EQ(engine->platform().windowHeight(), 576);
  EXPECT_EQ(sdltest::Grab(*engine).height, 576);
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  // Still the size set by hand, after both the trip through full screen and the new picture size
  // of 1024 x 576.
  EXPECT_EQ(w, 1000) << "the settings never resize the window";
  EXPECT_EQ(h, 600);
  engine::SetLogSink(before);
  // The streamed message is evaluated only when the check fails, that is when there is at least
  // one error, so front() is not called on an empty vector.
  EXPECT_TRUE(errors.empty()) << errors.front() << " (the frame shown as the window's size changed)";
}

// Sends a touch along with the mouse event SDL derives from it. If both were taken as taps, the
// button would count two clicks instead of one.
TEST(SdlUi, FingerTapsClickOnceAndMouseCopiesOfTouchesAreIgnored) {
  SDL_ENGINE_OR_SKIP(engine);
  int clicks = 0;
  sdltest::LoadScene(*engine, "touch", [&](engine::Scene& s) {
    auto& page = Canvas(s);
    auto& b = Panel(s, page, "Play", {0.5f, 0.5f}, {0, 0}, {220, 90}, kAccent, 12);
    b.AddComponent<engine::Button>().AddListener([&] { ++clicks; });
  });
  auto push = [](Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 42;
    // SDL gives finger positions as fractions of the window, from 0 to 1: 640 / 1280 = 0.5. The
    // input layer has to scale them back, which the position check below relies on.
    e.tfinger.x = x / 1280.0f;
    e.tfinger.y = y / 720.0f;
    e.tfinger.pressure = 1;
    SDL_PushEvent(&e);
  };
  push(SDL_FINGERDOWN, 640, 360);
  // The copy SDL makes of a touch for mouse-only programs.
  SDL_Event m{};
  m.type = SDL_MOUSEBUTTONDOWN;
  // This id is what marks the event as a copy of a touch; without it the press would look like one
  // from a real mouse.
  m.button.which = SDL_TOUCH_MOUSEID;
  m.button.button = SDL_BUTTON_LEFT;
  m.button.x = 640;
  m.button.y = 360;
  SDL_PushEvent(&m);
  sdltest::Frames(*engine, 1);
  ASSERT_EQ(engine->input().touches().size(), 1u);
  // The input numbers touches itself: SDL's finger 42 is reported as touch 0.
  EXPECT_EQ(engine->input().touches()[0].id, 0);
  EXPECT_FLOAT_EQ(engine->input().touches()[0].position.x, 640);
  push(SDL_FINGERUP, 640, 360);
  // SDL_PushEvent copies the event into the queue, so the same struct can be sent again with just
  // its type changed. The position, button and touch mark stay as they were for the press.
  m.type = SDL_MOUSEBUTTONUP;
  SDL_PushEvent(&m);
  sdltest::Frames(*engine, 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(engine->input().GetMouseButton(0));
}

TEST(SdlUi, PersianLabelInDisplayFontEncodingDrawsAsLatin1Glyphs) {
  SDL_ENGINE_OR_SKIP(engine);
  sdltest::LoadScene(*engine, "text", [](engine::Scene& s) {
    auto& page = Canvas(s);
    // The two escapes are the UTF-8 bytes of one character. The H after them is not a hex digit,
    // so it ends the second escape and stays a letter of its own.
    Label(s, page, "Persian", "JIhT\xC2\xBAH", {0.5f, 0.3f}, {400, 80}, 40);
    Label(s, page, "Empty", "", {0.5f, 0.7f}, {400, 80}, 40);
  });
  auto frame = sdltest::Grab(*engine);
  auto* scene = engine->scene();
  engine::Rect r = RectOf(*scene, "Persian");
  const Rgba bg = sdltest::FromColor(kBackground);
  int inside = frame.CountDifferent(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.x + r.width),
                                    static_cast<int>(r.y + r.height), bg);
  EXPECT_GT(inside, 300);
  // Centred: nothing drawn near the rectangle's left and right ends.
  EXPECT_EQ(frame.CountDifferent(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.x + 60),
                                 static_cast<int>(r.y + r.height), bg),
            0);
  // Only inside its rectangle.
  EXPECT_EQ(frame.CountDifferent(0, 0, 1280, static_cast<int>(r.y) - 2, bg), 0);
  engine::Rect e = RectOf(*scene, "Empty");
  EXPECT_EQ(frame.CountDifferent(static_cast<int>(e.x), static_cast<int>(e.y), static_cast<int>(e.x + e.width),
                                 static_cast<int>(e.y + e.height), bg),
            0);

  // The "º" (U+00BA) is part of it: the label is wider than the same text without it.
  auto* text = scene->Find("Persian")->GetComponent<engine::Text>();
  // Measures from the leftmost to the rightmost drawn column, since centred text grows at both
  // ends and one edge would show half the change. Each call grabs a new frame. With nothing drawn
  // the result is far below zero: -1 - 100000.
  auto columns = [&] {
    auto f = sdltest::Grab(*engine);
    int minX = 100000, maxX = -1;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
        if (!sdltest::Near(f.At(x, y), bg, 24)) minX = std::min(minX, x), maxX = std::max(maxX, x);
    return maxX - minX;
  };
  // Must be measured before the text is replaced, as the lambda reads whatever the picture shows
  // at the time of the call.
  int withOrdinal = columns();
  text->text = "JIhTH";
  // The new text needs a frame of its own; a grab alone would still show the old label.
  sdltest::Frames(*engine, 1);
  EXPECT_GT(withOrdinal, columns() + 8);
}

// The pixels of a label's rectangle, row by row.
std::vector<Rgba> Block(const sdltest::Frame& f, const engine::Rect& r) {
  // Both ends of the rectangle are cut to whole pixels, so two blocks line up when their
  // rectangles have the same size and the same fractional part.
  std::vector<Rgba> out;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) out.push_back(f.At(x, y));
  return out;
}

// Tolerance 0 asks for identical pixels. Blocks of different size count as different, which also
// keeps the index within both vectors.
bool SameBlock(const std::vector<Rgba>& a, const std::vector<Rgba>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!sdltest::Near(a[i], b[i], 0)) return false;
  return true;
}

// Draws one string in the display font, the glyphs it should turn into, and the same string in the
// default font. The first two must match pixel for pixel and the third must differ. The labels
// share size and horizontal place, so their blocks can be compared directly.
TEST(SdlUi, DisplayLabelDrawsTheEncodedGlyphsInStoredOrderAndLatinLabelsStayLatin) {
  SDL_ENGINE_OR_SKIP(engine);
  const std::string stored = "JIhT\xC2\xBAH";
  // U+FE8F U+FE8E U+FEA8 U+FE98 U+FEE7 U+FE8D, left to right, as UTF-8.
  const std::string glyphs = "\uFE8F\uFE8E\uFEA8\uFE98\uFEE7\uFE8D";
  sdltest::LoadScene(*engine, "display", [&](engine::Scene& s) {
    auto& page = Canvas(s);
    Label(s, page, "Encoded", stored, {0.5f, 0.2f}, {400, 80}, 40).font = engine::TextFont::Display;
    Label(s, page, "Glyphs", glyphs, {0.5f, 0.45f}, {400, 80}, 40).font = engine::TextFont::Display;
    Label(s, page, "Latin", stored, {0.5f, 0.7f}, {400, 80}, 40);
  });
  auto frame = sdltest::Grab(*engine);
  auto* scene = engine->scene();
  const auto encoded = Block(frame, RectOf(*scene, "Encoded"));
  const Rgba bg = sdltest::FromColor(kBackground);
  const engine::Rect er = RectOf(*scene, "Encoded");
  // Guards the comparison below: two labels that drew nothing would also match.
  ASSERT_GT(frame.CountDifferent(static_cast<int>(er.x), static_cast<int>(er.y), static_cast<int>(er.x + er.width),
                                 static_cast<int>(er.y + er.height), bg),
            300);
  EXPECT_TRUE(SameBlock(encoded, Block(frame, RectOf(*scene, "Glyphs"))))
      << "the encoded text draws exactly the presentation forms, in stored order";
  EXPECT_FALSE(SameBlock(encoded, Block(frame, RectOf(*scene, "Latin"))));

  // The Latin label is DejaVu Sans drawing the characters themselves: rasterised here
  // glyph by glyph at the places the layout gives, it is the same picture.
  const engine::FontSet& fonts = engine::FontSet::Shared();
  ASSERT_TRUE(fonts.loaded());
  const engine::Rect lr = RectOf(*scene, "Latin");
  // Belongs to no scene and just carries the text and size into the layout. What is not set here
  // keeps its default, as it does in the label on the page.
  engine::Text latin;
  latin.text = stored;
  latin.fontSize = 40;
  const engine::TextLayout layout = engine::LayOutText(fonts, latin, lr, engine->ui().scale());
  ASSERT_EQ(layout.lines.size(), 1u);
  const auto& line = layout.lines[0];
  // The seven stored bytes decode to six code points, because the two bytes of the ordinal sign
  // make one.
  EXPECT_EQ(line.codepoints, engine::DecodeUtf8(stored));
  // As large as the whole picture, so glyphs and comparison can use the frame's own coordinates
  // without an offset.
  std::vector<float> coverage(static_cast<std::size_t>(frame.width) * frame.height, 0);
  float pen = line.x;
  for (std::size_t i = 0; i < line.codepoints.size(); ++i) {
    const uint32_t c = line.codepoints[i];
    // Kerning belongs to a pair, so it is added before the second glyph is placed and the first
    // glyph gets none.
    if (i > 0) pen += fonts.Kerning(engine::FontSet::kRegular, layout.pixelSize, line.codepoints[i - 1], c);
    const engine::GlyphBox box = fonts.Box(engine::FontSet::kRegular, layout.pixelSize, c);
    // A glyph without ink has no bitmap to render, but its advance below still moves the pen.
    if (!box.empty()) {
      const int w = box.x1 - box.x0, h = box.y1 - box.y0;
      std::vector<unsigned char> bitmap(static_cast<std::size_t>(w) * h);
      fonts.Render(engine::FontSet::kRegular, layout.pixelSize, c, bitmap.data(), w, h, w);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          // The glyph is placed on a whole pixel while the pen keeps its fraction, so rounding
          // does not add up along the line. With advances of 10.4 the pen is at 0, 10.4 and 20.8,
          // and the glyphs go to 0, 10 and 21.
          const int px = static_cast<int>(std::round(pen)) + box.x0 + x, py = static_cast<int>(line.baseline) + box.y0 + y;
          float& a = coverage[static_cast<std::size_t>(py) * frame.width + px];
          // Where the boxes of neighbouring glyphs overlap, the stronger coverage wins;
          // overwriting would let the blank edge of a later box erase ink already there.
          a = std::max(a, bitmap[static_cast<std::size_t>(y) * w + x] / 255.0f);
        }
    }
    pen += fonts.Advance(engine::FontSet::kRegular, layout.pixelSize, c);
  }
  const Rgba fg = sdltest::FromColor(Color::Rgb(0xF4F1E8));
  int off = 0;
  for (int y = static_cast<int>(lr.y); y < static_cast<int>(lr.y + lr.height); ++y)
    for (int x = static_cast<int>(lr.x); x < static_cast<int>(lr.x + lr.width); ++x) {
      const float a = coverage[static_cast<std::size_t>(y) * frame.width + x];
      // A linear blend of text over page by coverage. In red the page is 20 and the text 244, so
      // half coverage gives 20 + 224 * 0.5 = 132.
      const Rgba want{static_cast<int>(std::lround(bg.r + (fg.r - bg.r) * a)),
                      static_cast<int>(std::lround(bg.g + (fg.g - bg.g) * a)),
                      static_cast<int>(std::lround(bg.b + (fg.b - bg.b) * a)), 255};
      // Allows for small rounding differences between this arithmetic and the drawn picture.
      if (!sdltest::Near(frame.At(x, y), want, 4)) ++off;
    }
  EXPECT_EQ(off, 0) << "pixels of the Latin label unlike DejaVu Sans drawing its characters";
}

// Finds the text by scanning the whole picture for pixels unlike the page, so ink that escapes the
// rectangle sideways is caught too. One pixel of slack is left at both sides.
TEST(SdlUi, LongTextWrapsOntoSeveralLinesInsideItsRect) {
  SDL_ENGINE_OR_SKIP(engine);
  sdltest::LoadScene(*engine, "wrap", [](engine::Scene& s) {
    auto& page = Canvas(s);
    auto& t = Label(s, page, "Long", "The quick brown fox jumps over the lazy dog again and again", {0.5f, 0.5f},
                    {300, 300}, 30);
    t.align = engine::TextAlign::Left;
  });
  auto frame = sdltest::Grab(*engine);
  engine::Rect r = RectOf(*engine->scene(), "Long");
  const Rgba bg = sdltest::FromColor(kBackground);
  int top = 100000, bottom = -1;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x)
      if (!sdltest::Near(frame.At(x, y), bg, 24)) {
        top = std::min(top, y), bottom = std::max(bottom, y);
        EXPECT_GE(x, r.x - 1);
        EXPECT_LE(x, r.x + r.width + 1);
      }
  // The ink must span more than 90 pixels, three times the font size. If nothing was drawn, bottom
  // - top is -100001 and the check fails as well.
  EXPECT_GT(bottom - top, 30 * 3) << "at least four lines";
}

TEST(SdlUi, PressedButtonLooksPressed) {
  SDL_ENGINE_OR_SKIP(engine);
  sdltest::LoadScene(*engine, "press", [](engine::Scene& s) {
    auto& page = Canvas(s);
    auto& b = Panel(s, page, "Play", {0.5f, 0.5f}, {0, 0}, {240, 100}, kAccent, 12);
    b.AddComponent<engine::Button>();
  });
  // Taken before the press as the reference for both the darker look and the return to normal. The
  // button has no label, so its centre shows the plain panel colour.
  Rgba normal = sdltest::Grab(*engine).At(640, 360);
  PushMouse(SDL_MOUSEBUTTONDOWN, 640, 360);
  sdltest::Frames(*engine, 1);
  Rgba pressed = sdltest::Grab(*engine).At(640, 360);
  // The accent's red of 242 and green of 140 leave room to darken; its blue of 40 leaves little
  // and is not checked.
  EXPECT_LT(pressed.r, normal.r - 20);
  EXPECT_LT(pressed.g, normal.g - 10);
  PushMouse(SDL_MOUSEBUTTONUP, 640, 360);
  sdltest::Frames(*engine, 1);
  EXPECT_TRUE(sdltest::Near(sdltest::Grab(*engine).At(640, 360), normal));
}

TEST(SdlUi, SpriteShowsItsTextureRegion) {
  SDL_ENGINE_OR_SKIP(engine);
  sdltest::LoadScene(*engine, "sprite", [](engine::Scene& s) {
    auto& page = Canvas(s);
    // Red on the left, green on the right; the sprite shows the right half.
    auto sprite = TwoTexelSprite({255, 0, 0}, {0, 255, 0});
    // Horizontally the region runs from 0.5 to 1, which is exactly the second of the two texels.
    sprite->uvMin = {0.5f, 0};
    sprite->uvMax = {1, 1};
    // White as the image's colour leaves the texture's own colours unchanged.
    auto& o = Panel(s, page, "Icon", {0.5f, 0.5f}, {}, {100, 100}, {1, 1, 1, 1});
    o.GetComponent<engine::Image>()->sprite = sprite;
  });
  Rgba c = sdltest::Grab(*engine).At(640, 360);
  EXPECT_TRUE(sdltest::Near(c, {0, 255, 0, 255}, 4)) << c.r << "," << c.g << "," << c.b;
}

TEST(SdlUi, OverlappingPanelsTextAndImagesDrawInTheirOrder) {
  // Solid, see-through, textured and text quads, each kind several times, stacked so that
  // every overlap shows which was drawn last.
  SDL_ENGINE_OR_SKIP(engine);
  const Color kRed = Color::Rgb(0xC03020);
  const Color kGreen = Color::Rgb(0x20A040);
  const Color kGlass{0.2f, 0.4f, 0.9f, 0.5f};
  sdltest::LoadScene(*engine, "stack", [&](engine::Scene& s) {
    auto& page = Canvas(s);
    // Siblings are drawn in the order they are created, so the order of these calls is what the
    // test checks. Moving one changes the expected colours below.
    Panel(s, page, "Red", {0, 0}, {100, 100}, {200, 200}, kRed);
    Panel(s, page, "Glass", {0, 0}, {200, 150}, {300, 200}, kGlass, 24);
    Panel(s, page, "Green", {0, 0}, {400, 120}, {200, 100}, kGreen, 16);
    auto& label = Label(s, page, "OnGreen", "WWW", {0, 0}, {200, 100}, 40);
    // Replaces the placement made by Label, which takes no offset, so that the text lies exactly
    // over the green panel.
    label.gameObject().GetComponent<engine::Widget>()->Place({0, 0}, {400, 120}, {200, 100});
    label.color = kAccent;
    Panel(s, page, "RedAgain", {0, 0}, {440, 140}, {40, 40}, kRed);
    // Teal on the left, orange on the right, over the glass with rounded corners.
    auto sprite = TwoTexelSprite({0x2B, 0xB3, 0xA3}, {0xF2, 0x8C, 0x28});
    auto& icon = Panel(s, page, "Icon", {0, 0}, {260, 250}, {120, 80}, {1, 1, 1, 1}, 20);
    icon.GetComponent<engine::Image>()->sprite = sprite;
    Panel(s, page, "GlassAgain", {0, 0}, {350, 270}, {100, 100}, kGlass);
  });
  // The usual blend of a see-through colour over an opaque one. For the glass over red, the red
  // channel is 0.2 * 0.5 + 0.753 * 0.5, about 0.476. The result is opaque, so it can serve as
  // `under` again.
  auto over = [](Color top, Color under) {
    return Color{top.r * top.a + under.r * (1 - top.a), top.g * top.a + under.g * (1 - top.a),
                 top.b * top.a + under.b * (1 - top.a), 1};
  };
  auto frame = sdltest::Grab(*engine);
  // Each point lies where the named layers meet and no later one covers it. The point 201, 151 is
  // 23 pixels on both axes from the glass' corner centre at 224, 174, about 32.5 in all against a
  // radius of 24, so the red beneath shows. At 340, 260 the icon is still clear of the second
  // glass, which starts at y 270.
  const struct {
    int x, y;
    Color want;
    const char* what;
  } points[] = {
      {150, 150, kRed, "red alone"},
      {250, 220, over(kGlass, kRed), "glass over red"},
      {470, 240, over(kGlass, kBackground), "glass alone"},
      {420, 205, kGreen, "green over glass"},
      {460, 160, kRed, "the second red over green"},
      {201, 151, kRed, "the glass' cut corner shows the red"},
      {280, 290, kTeal, "the icon's left half"},
      {340, 260, kAccent, "the icon's right half, over the glass"},
      {261, 251, over(kGlass, kRed), "the icon's cut corner"},
      {365, 320, over(kGlass, kAccent), "glass over the icon"},
  };
  for (const auto& p : points) {
    SCOPED_TRACE(p.what);
    const Rgba got = frame.At(p.x, p.y);
    EXPECT_TRUE(sdltest::Near(got, sdltest::FromColor(p.want))) << got.r << "," << got.g << "," << got.b;
  }
  // The label is drawn over the green, and the second red over the label.
  engine::Rect green = RectOf(*engine->scene(), "Green");
  // The small red panel accounts for 40 * 40 = 1600 pixels that are not green. The four cut
  // corners of radius 16 add roughly 220, so the further 600 can't be reached without ink from the
  // label.
  EXPECT_GT(frame.CountDifferent(static_cast<int>(green.x), static_cast<int>(green.y),
                                 static_cast<int>(green.x + green.width), static_cast<int>(green.y + green.height),
                                 sdltest::FromColor(kGreen)),
            1600 + 600);
  // The second red panel covers 440 to 480 by 140 to 180; the area is drawn in by one pixel to
  // keep its edges out. A single pixel of label over it would fail the check.
  EXPECT_EQ(frame.CountDifferent(441, 141, 479, 179, sdltest::FromColor(kRed)), 0);
}

}  // namespace
