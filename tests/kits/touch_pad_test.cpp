// The touch area that turns drags into the "MouX" / "MouY" axes.
#include "kits/touch_pad.h"

#include <gtest/gtest.h>

#include "../game/game_fixture.h"

namespace {

using testing_support::GameFixture;

// A canvas filled by the touch area, with a button on top in the middle. Drags that should turn
// the view therefore start near a corner or an edge.
struct Pad {
  GameFixture f;
  Pad() {
    f.Start([](engine::Scene& s) {
      auto& canvas = testing_support::MakeTestCanvas(s, "Canvas");
      auto& area = s.CreateObject("TouchPad", &canvas);
      area.AddComponent<engine::Widget>().Stretch();
      area.AddComponent<kits::TouchPad>().Xsensitivity = 0.01f;
      testing_support::MakeTestButton(s, "Button", &canvas);  // in the middle
    });
  }
  engine::Input& in() { return f.engine.input(); }
  float X() { return in().GetAxis("MouX"); }
  float Y() { return in().GetAxis("MouY"); }
};

// The press just sets the starting point. Moving 30 pixels right at 0.01 each gives 0.3; the next
// jump of 270 pixels would give 2.7 and is held at 1.
TEST(TouchPad, AMouseDragGivesItsMovementAndEndsAtRelease) {
  for (int button : {0, 2}) {
    SCOPED_TRACE(button);
    Pad p;
    p.in().SetMousePosition({100, 100});
    p.in().SetMouseButton(button, true);
    p.f.Frames(1);
    EXPECT_EQ(p.X(), 0);
    p.in().SetMousePosition({130, 90});
    p.f.Frames(1);
    EXPECT_NEAR(p.X(), 0.3f, 1e-5);
    EXPECT_NEAR(p.Y(), 0.5f, 1e-5) << "up is positive";
    p.f.Frames(1);
    EXPECT_EQ(p.X(), 0) << "no movement this frame";
    p.in().SetMousePosition({400, 90});
    p.f.Frames(1);
    EXPECT_EQ(p.X(), 1) << "clamped";
    p.in().SetMouseButton(button, false);
    // The pointer moves in the same frame as the release, and that movement must not count.
    p.in().SetMousePosition({500, 90});
    p.f.Frames(1);
    EXPECT_EQ(p.X(), 0);
  }
}

// The press lands on the button and the pointer then leaves it, but the drag still belongs to the
// button.
TEST(TouchPad, ADragThatStartsOnAButtonTurnsNothing) {
  Pad p;
  p.in().SetMousePosition({640, 360});
  p.in().SetMouseButton(0, true);
  p.f.Frames(1);
  p.in().SetMousePosition({700, 300});
  p.f.Frames(1);
  EXPECT_EQ(p.X(), 0);
  EXPECT_EQ(p.Y(), 0);
}

// Finger 3 is used, so the pad may not assume that the first finger has id 0.
TEST(TouchPad, AFingerDragFollowsThatFinger) {
  Pad p;
  p.in().SetTouch(3, {100, 600}, engine::TouchPhase::Began);
  p.f.Frames(1);
  p.in().SetTouch(3, {150, 620}, engine::TouchPhase::Moved);
  p.f.Frames(1);
  EXPECT_NEAR(p.X(), 0.5f, 1e-5);
  EXPECT_NEAR(p.Y(), -1.0f, 1e-5);
  p.in().SetTouch(3, {150, 620}, engine::TouchPhase::Ended);
  p.f.Frames(1);
  EXPECT_EQ(p.X(), 0);
  EXPECT_EQ(p.Y(), 0);
}

TEST(TouchPad, HidingTheAreaEndsTheDrag) {
  Pad p;
  p.in().SetMousePosition({100, 100});
  p.in().SetMouseButton(0, true);
  p.f.Frames(1);
  p.in().SetMousePosition({110, 100});
  p.f.Frames(1);
  EXPECT_GT(p.X(), 0);
  p.f.scene().Find("TouchPad")->SetActive(false);
  // Read without running a frame: the axis must drop to 0 as soon as the area is hidden.
  EXPECT_EQ(p.X(), 0);
}

}  // namespace
