// UI: anchored layout on the 1280x720 reference canvas scaled to the window, and taps
// that reach the topmost shown, interactable button.
#include "engine/ui/ui_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "engine_fixture.h"

namespace engine {
namespace {
using fixture::EngineFixture;

// Builds canvases of widgets in an engine fixture, sizes the window, and checks either the
// rectangles the layout gives or the names of the buttons that were clicked. Rectangles and mouse
// positions are in window pixels, while placements are in canvas units, and the canvas scale joins
// the two. Input and window size are only set down by the test and take effect through a frame, so
// the helpers run one after each change. Click listeners append their button's name to one string,
// which shows both which buttons fired and how often.
void ExpectRect(const Rect& r, Rect expected) {
  constexpr float kTolerance = 0.01f;
  EXPECT_NEAR(r.x, expected.x, kTolerance);
  EXPECT_NEAR(r.y, expected.y, kTolerance);
  EXPECT_NEAR(r.width, expected.width, kTolerance);
  EXPECT_NEAR(r.height, expected.height, kTolerance);
}

// The root widget is stretched over the whole canvas, so children anchored to a corner or the
// centre measure from the canvas edges. A higher sortOrder puts the canvas in front for taps.
GameObject& MakeCanvas(Scene& s, const std::string& name, int sortOrder = 0) {
  auto& o = s.CreateObject(name);
  o.AddComponent<Canvas>().sortOrder = sortOrder;
  o.AddComponent<Widget>().Stretch();
  return o;
}

void SetWindow(EngineFixture& f, int width, int height) {
  f.engine.renderSettings().screenWidth = width;
  f.engine.renderSettings().screenHeight = height;
  f.Frames(1);  // applied at the end of the frame
}

TEST(Canvas, ScaleMatchesWidthAndHeightHalfAndHalf) {
  struct Case {
    float width, height, scale;
  };
  // The scale is the square root of (width / 1280) * (height / 720). For 1920x720 the ratios are
  // 1.5 and 1, giving about 1.2247. A width of zero would make that 0, but the expected answer is
  // 1.
  for (Case c : {Case{1280, 720, 1}, Case{2560, 1440, 2}, Case{640, 360, 0.5f}, Case{1280, 1440, std::sqrt(2.0f)},
                 Case{1920, 720, std::sqrt(1.5f)}, Case{0, 720, 1}}) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    EXPECT_NEAR(Canvas::ScaleFor(c.width, c.height), c.scale, 1e-5f);
  }
}

TEST(UiLayout, AnchorsPlaceWidgetsOnTheScaledCanvas) {
  struct Case {
    int width, height;
    Rect topLeft, bottomRight, panel, centred, inset;
  };
  // The anchor also serves as the widget's own pivot. BottomRight at 1280x720 starts from the
  // corner (1280, 720), moves in by 10 and then back by its size: 1280 - 10 - 100 = 1170 and 720 -
  // 10 - 50 = 660. Centred takes the panel's middle (640, 360) less half its size, giving (540,
  // 320).
  const Case cases[] = {
      {1280, 720, {10, 20, 100, 50}, {1170, 660, 100, 50}, {10, 10, 1260, 700}, {540, 320, 200, 80},
       {14, 14, 1252, 692}},
      {2560, 1440, {20, 40, 200, 100}, {2340, 1320, 200, 100}, {20, 20, 2520, 1400}, {1080, 640, 400, 160},
       {28, 28, 2504, 1384}},
      // A wider window: scale sqrt(1.5), the canvas is wider than 1280 units.
      {1920, 720, {12.247f, 24.495f, 122.474f, 61.237f}, {1785.278f, 646.515f, 122.474f, 61.237f},
       {12.247f, 12.247f, 1895.505f, 695.505f}, {837.526f, 311.010f, 244.949f, 97.980f},
       {17.146f, 17.146f, 1885.707f, 685.707f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    EngineFixture f;
    f.Start([](Scene& s) {
      auto& hud = MakeCanvas(s, "Hud");
      s.CreateObject("TopLeft", &hud).AddComponent<Widget>().Place({0, 0}, {10, 20}, {100, 50});
      s.CreateObject("BottomRight", &hud).AddComponent<Widget>().Place({1, 1}, {-10, -10}, {100, 50});
      auto& panel = s.CreateObject("Panel", &hud);
      // The margin comes off each side: 1280 - 2 * 10 = 1260 wide. Inset then takes 4 more inside
      // the panel, which gives x = 14 and width 1252.
      panel.AddComponent<Widget>().Stretch(10);
      s.CreateObject("Centred", &panel).AddComponent<Widget>().Place({0.5f, 0.5f}, {}, {200, 80});
      s.CreateObject("Inset", &panel).AddComponent<Widget>().Stretch(4);
    });
    // This has to come before LayOutUi, or the rectangles would be worked out for the previous
    // window size.
    SetWindow(f, c.width, c.height);
    f.engine.LayOutUi();  // headless frames leave it to whoever reads the rectangles
    auto rect = [&](const char* path) { return f.Object(path).GetComponent<Widget>()->screenRect; };
    ExpectRect(rect("Hud/TopLeft"), c.topLeft);
    ExpectRect(rect("Hud/BottomRight"), c.bottomRight);
    ExpectRect(rect("Hud/Panel"), c.panel);
    ExpectRect(rect("Hud/Panel/Centred"), c.centred);
    ExpectRect(rect("Hud/Panel/Inset"), c.inset);
  }
}

// Hud: Back (100,100 200x100) under Front (250,150 200x100), Cover (200,100 400x300,
// hidden). Popup (sorted above, hidden): Ok (100,100 100x50). Canvas units, top-left.
class Taps {
 public:
  Taps() {
    f.Start([this](Scene& s) {
      auto& hud = MakeCanvas(s, "Hud");
      // Creation order is drawing order among siblings: Front comes after Back and so wins where
      // they overlap, and Cover comes after both.
      auto& back = AddButton(s, hud, "Back", {100, 100}, {200, 100});
      auto& label = s.CreateObject("Label", &back);
      label.AddComponent<Text>().text = "Back to garage";
      label.SetActive(false);
      AddButton(s, hud, "Front", {250, 150}, {200, 100});
      auto& cover = s.CreateObject("Cover", &hud);
      cover.AddComponent<Widget>().Place({0, 0}, {200, 100}, {400, 300});
      // An Image without a Button: once shown it can stop a tap but has nothing to click.
      cover.AddComponent<Image>();
      cover.SetActive(false);
      auto& popup = MakeCanvas(s, "Popup", 1);
      AddButton(s, popup, "Ok", {100, 100}, {100, 50});
      popup.SetActive(false);
    });
    f.Frames(1);
  }

  GameObject& AddButton(Scene& s, GameObject& canvas, const std::string& name, Vec2 at, Vec2 size) {
    auto& o = s.CreateObject(name, &canvas);
    o.AddComponent<Widget>().Place({0, 0}, at, size);
    o.AddComponent<Image>();
    // The listener holds a pointer to this Taps, so a Taps must stay where it was built. The name
    // is captured by copy because the reference parameter is gone by the time of a click.
    o.AddComponent<Button>().AddListener([this, name] { clicks += (clicks.empty() ? "" : " ") + name; });
    return o;
  }
  // Dereferences the lookup directly, so the path must name an object that has a Button.
  Button& button(const char* path) { return *f.Object(path).GetComponent<Button>(); }
  // The mouse button stays down after this returns, which lets a case change the scene before
  // Release.
  void Press(Vec2 at) {
    f.engine.input().SetMousePosition(at);
    f.engine.input().SetMouseButton(0, true);
    f.Frames(1);
  }
  void Release(Vec2 at) {
    f.engine.input().SetMousePosition(at);
    f.engine.input().SetMouseButton(0, false);
    f.Frames(1);
  }

  EngineFixture f;
  std::string clicks;
};

// Back spans x 100 to 300 and y 100 to 200, Front x 250 to 450 and y 150 to 250, so (275, 175)
// lies in both. (400, 230) is in Front and under Cover, (150, 120) is in Back and under Ok, and
// (1000, 600) is outside them all.
constexpr Vec2 kBackOnly{150, 120}, kOverlap{275, 175}, kFrontOnly{400, 230}, kEmpty{1000, 600};

TEST(UiTaps, ReachTheTopmostShownInteractableButton) {
  struct Case {
    const char* name;
    std::function<void(Taps&)> setup;
    Vec2 press, release;
    const char* clicked;
    std::function<void(Taps&)> betweenPressAndRelease = nullptr;
  };
  // A click needs the press and the release on the same button, still shown and alive. In the
  // resized rows the points scale with the canvas: at 2560x1440 the overlap point becomes (550,
  // 350), inside Front's 500 to 900 by 300 to 500, while the old (150, 120) now falls short of
  // Back, which starts at (200, 200).
  const Case cases[] = {
      {"a button on its own", nullptr, kBackOnly, kBackOnly, "Back"},
      {"the button drawn last is on top", nullptr, kOverlap, kOverlap, "Front"},
      {"empty space", nullptr, kEmpty, kEmpty, ""},
      {"a covering panel blocks the tap", [](Taps& t) { t.f.Object("Hud/Cover").SetActive(true); }, kFrontOnly,
       kFrontOnly, ""},
      {"a panel that catches no taps lets it through",
       [](Taps& t) {
         t.f.Object("Hud/Cover").SetActive(true);
         t.f.Object("Hud/Cover").GetComponent<Image>()->raycastTarget = false;
       },
       kFrontOnly, kFrontOnly, "Front"},
      {"a hidden button is passed over", [](Taps& t) { t.f.Object("Hud/Front").SetActive(false); }, kOverlap,
       kOverlap, "Back"},
      {"a button that is not interactable clicks nothing, nor what lies beneath",
       [](Taps& t) { t.button("Hud/Front").interactable = false; }, kOverlap, kOverlap, ""},
      {"a canvas sorted higher gets the tap first", [](Taps& t) { t.f.Object("Popup").SetActive(true); },
       kBackOnly, kBackOnly, "Ok"},
      {"pressed on one button, released on another", nullptr, kBackOnly, kFrontOnly, ""},
      {"hidden between press and release", nullptr, kBackOnly, kBackOnly, "",
       [](Taps& t) { t.f.Object("Hud/Back").SetActive(false); }},
      {"destroyed between press and release", nullptr, kBackOnly, kBackOnly, "",
       [](Taps& t) { t.f.scene().Destroy(t.f.Object("Hud/Back")); }},
      {"after the window grows the buttons grow with it", [](Taps& t) { SetWindow(t.f, 2560, 1440); },
       kOverlap * 2, kOverlap * 2, "Front"},
      {"after the window grows the old place misses", [](Taps& t) { SetWindow(t.f, 2560, 1440); }, kBackOnly,
       kBackOnly, ""},
      {"after the window shrinks", [](Taps& t) { SetWindow(t.f, 640, 360); }, kBackOnly * 0.5f,
       kBackOnly * 0.5f, "Back"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Setups hide, destroy and resize things, so every row gets a scene of its own.
    Taps t;
    if (c.setup) c.setup(t);
    t.Press(c.press);
    EXPECT_EQ(t.clicks, "") << "a press alone clicks nothing";
    if (c.betweenPressAndRelease) c.betweenPressAndRelease(t);
    t.Release(c.release);
    EXPECT_EQ(t.clicks, c.clicked);
    // ButtonAt looks at one point at one moment, so it can only be held against taps that stay put
    // in an unchanged scene. Pressing Back and releasing on Front clicks nothing, though ButtonAt
    // would find Front there.
    if (c.press == c.release && !c.betweenPressAndRelease) {
      EXPECT_EQ(t.f.engine.ui().ButtonAt(c.release) != nullptr, std::string(c.clicked) != "")
          << "ButtonAt agrees with the tap";
    }
  }
}

// By the time the frame runs the button is already up again, so looking only at its current state
// would miss the tap. The press and the release have to be remembered until a frame handles them.
TEST(UiTaps, APressAndReleaseWithinOneFrameStillClick) {
  Taps t;
  t.f.engine.input().SetMousePosition(kFrontOnly);
  t.f.engine.input().SetMouseButton(0, true);
  t.f.engine.input().SetMouseButton(0, false);
  t.f.Frames(1);
  EXPECT_EQ(t.clicks, "Front");
  // No new input comes before this frame, so a second "Front" would mean the remembered tap was
  // not cleared.
  t.f.Frames(1);
  EXPECT_EQ(t.clicks, "Front") << "one click per tap";
}

TEST(UiTaps, ButtonLabelIsFoundEvenWhenHidden) {
  Taps t;
  // The label was hidden in the Taps constructor, so the search has to go through inactive
  // children too. Front has no child at all, which gives null.
  Text* label = FirstChildText(t.f.Object("Hud/Back"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "Back to garage");
  EXPECT_EQ(FirstChildText(t.f.Object("Hud/Front")), nullptr);
}

}  // namespace
}  // namespace engine
