// The tuning page's orbit camera in a small scene, driven through the input axes.
#include "game/garage/tuning_camera.h"

#include <gtest/gtest.h>

#include "../game_fixture.h"

namespace {

using testing_support::GameFixture;

struct Orbit {
  GameFixture f;
  game::TuningCamera* camera = nullptr;
  explicit Orbit(float dampening = 5) {
    f.Start([&](engine::Scene& s) {
      auto& o = s.CreateObject("TuningCamera");
      o.SetLocalPosition({0, 1, -10});
      camera = &o.AddComponent<game::TuningCamera>();
      camera->distance = 10;
      camera->zoomDampening = dampening;
    });
  }
  void Frame(float mouX, float mouY, bool primary, bool middle, float dt = 0.02f) {
    auto& in = f.engine.input();
    in.SetAxis("MouX", mouX);
    in.SetAxis("MouY", mouY);
    in.SetMouseButton(0, primary);
    in.SetMouseButton(2, middle);
    f.Frames(1, dt);
  }
  engine::GameObject& target() { return *f.scene().Find("Cam Target"); }
};

TEST(TuningCamera, StartsFromWhereItStandsAroundAMadeOrbitPoint) {
  Orbit o;
  ASSERT_NE(o.f.scene().Find("Cam Target"), nullptr);
  EXPECT_NEAR(o.target().position().z, 0, 1e-4);
  EXPECT_NEAR(o.camera->currentDistance, 10, 1e-4);
  EXPECT_NEAR(o.camera->desiredDistance, 10, 1e-4);
  EXPECT_NEAR(o.camera->xDeg, 0, 1e-3);
  EXPECT_NEAR(o.camera->yDeg, 0, 1e-3);
  // Off and on: the orbit point stays and is reused; the distance is measured again.
  o.camera->gameObject().SetActive(false);
  o.target().SetPosition({0, 1, -4});
  o.camera->gameObject().SetActive(true);
  o.f.Frames(1);
  EXPECT_NEAR(o.camera->desiredDistance, 6, 1e-4);
  int targets = 0;
  for (auto* obj : o.f.scene().Objects()) targets += obj->name() == "Cam Target";
  EXPECT_EQ(targets, 1);
}

TEST(TuningCamera, ZoomFollowsTheMiddleButtonOnlyAndStaysInItsRange) {
  struct Case {
    float mouY;
    bool middle;
    int frames;
    float want;
  } cases[] = {
      {1, true, 1, 9},        // 10 x 0.02 x 40 x 0.125 closer
      {-1, true, 1, 11},      //
      {1, false, 1, 10},      // no middle button: no zoom
      {1, true, 400, 0.6f},   // held at the nearest
      {-1, true, 400, 20},    // and the farthest
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    Orbit o;
    for (int i = 0; i < c.frames; ++i) o.Frame(0, c.mouY, false, c.middle);
    EXPECT_NEAR(o.camera->desiredDistance, c.want, 1e-3);
  }
}

TEST(TuningCamera, DraggingTurnsAndTheVerticalAngleIsHeld) {
  Orbit o;
  o.Frame(0, 1, true, false);  // dragging upward
  EXPECT_NEAR(o.camera->yDeg, -4, 1e-3);
  o.Frame(0.5f, 0, true, false);
  EXPECT_NEAR(o.camera->xDeg, 2, 1e-3);
  for (int i = 0; i < 100; ++i) o.Frame(0, 1, true, false);
  EXPECT_FLOAT_EQ(o.camera->yDeg, -80);
  for (int i = 0; i < 100; ++i) o.Frame(0, -1, true, false);
  EXPECT_FLOAT_EQ(o.camera->yDeg, 80);
  // Without the button the axes do nothing.
  const float x = o.camera->xDeg;
  o.Frame(1, 1, false, false);
  EXPECT_FLOAT_EQ(o.camera->xDeg, x);
}

TEST(TuningCamera, TheTurnEasesInOrSnapsWithEnoughDampening) {
  Orbit eased(5);
  eased.Frame(1, 0, true, false);  // wants 4 degrees, goes 0.1 of the way
  Orbit snapped(50);
  snapped.Frame(1, 0, true, false);  // 0.02 x 50 = 1: all the way
  auto yaw = [](Orbit& o) { return o.camera->gameObject().rotation().EulerAngles().y; };
  EXPECT_NEAR(yaw(snapped), 4, 1e-3);
  EXPECT_NEAR(yaw(eased), 0.4f, 0.02f);
  // Orbiting keeps the camera at its distance from the orbit point, looking at it.
  auto& cam = snapped.camera->gameObject();
  EXPECT_NEAR((cam.position() - snapped.target().position()).Length(), 10, 1e-3);
  EXPECT_NEAR(engine::Dot(cam.forward(), engine::Normalized(snapped.target().position() - cam.position())), 1, 1e-4);
}

TEST(TuningCamera, TheMiddleButtonMovesTheOrbitPoint) {
  Orbit o;
  o.f.engine.input().SetAxis("Mouse X", 2);
  o.f.engine.input().SetAxis("Mouse Y", 0);
  o.Frame(0, 0, false, true);
  EXPECT_NEAR(o.target().position().x, -0.6f, 1e-4);
  o.f.engine.input().SetAxis("Mouse X", 0);
  o.f.engine.input().SetAxis("Mouse Y", -1);
  o.Frame(0, 0, false, true);
  EXPECT_NEAR(o.target().position().y, 1.3f, 1e-4);
  // With the primary button held as well, it turns instead.
  o.f.engine.input().SetAxis("Mouse X", 5);
  o.Frame(0, 0, true, true);
  EXPECT_NEAR(o.target().position().x, -0.6f, 1e-4);
}

TEST(TuningCamera, ClampAngle) {
  struct Case {
    float angle, want;
  } cases[] = {{-400, -40}, {400, 40}, {-90, -80}, {90, 80}, {30, 30}, {-720, -80}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(game::TuningCamera::ClampAngle(c.angle, -80, 80), c.want) << c.angle;
}

}  // namespace
