/*
 * Checks that the big map can be opened only when no panel has stopped the game, that world points
 * land on the right window pixels, and that the player's marker and the rim arrow point the right
 * way. Each test builds its own small scene in a GameFixture, changes it from outside and reads
 * back what came of it. The order counts for the marker and the arrow: move the car or the
 * destination, run a frame, ask for the draw list, and only then read the result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/camera.h"
#include "game/game_fixture.h"
#include "game/map/map_view.h"
#include "game/map/player_on_map.h"
#include "game/map/show_big_map.h"
#include "game/save/save_keys.h"

namespace {

using testing_support::GameFixture;

TEST(ShowBigMap, CannotBeOpenedWhileAPanelHoldsTheGame) {
  GameFixture f;
  game::ShowBigMap* show = nullptr;
  engine::GameObject* panels[2] = {};
  f.Start([&](engine::Scene& s) {
    show = &s.CreateObject("ShowBigMap").AddComponent<game::ShowBigMap>();
    show->BigMapCamera = &s.CreateObject("BigMapCamera");
    show->BigMapCamera->SetActive(false);
    show->OpenBigMap = &testing_support::MakeTestButton(s, "OpenBigMap");
    for (auto*& panel : panels) {
      panel = &s.CreateObject("Panel");
      panel->SetActive(false);
      show->PausingPanels.push_back(panel);
    }
  });
  for (engine::GameObject* panel : panels) {
    panel->SetActive(true);
    f.engine.time().timeScale = 0;
    f.Frames(1);
    EXPECT_FALSE(show->OpenBigMap->interactable);
    testing_support::Tap(f, *show->OpenBigMap);
    show->Active();  // nor from code
    EXPECT_FALSE(show->BigMapCamera->activeSelf());
    EXPECT_EQ(f.engine.time().timeScale, 0) << "the panel still holds the game";
    // The time scale is still 0 here, so the button coming back shows that the visible panel was
    // what blocked it, not the stopped time.
    panel->SetActive(false);
    f.Frames(1);
    EXPECT_TRUE(show->OpenBigMap->interactable);
  }
  testing_support::Tap(f, *show->OpenBigMap);
  EXPECT_TRUE(show->BigMapCamera->activeSelf());
  EXPECT_EQ(f.engine.time().timeScale, 0);
}

TEST(WindowPoint, AMapCameraLooksDownWithNorthUpAndEastRight) {
  GameFixture f;
  engine::Camera* camera = nullptr;
  f.Start([&](engine::Scene& s) {
    auto& eye = s.CreateObject("MapCamera");
    eye.SetPosition({10, 100, 20});
    eye.SetRotation(engine::Quat::Euler({90, 0, 0}));
    camera = &eye.AddComponent<engine::Camera>();
    camera->fieldOfView = 90;  // 100 m down, 100 m to the top and bottom edges
  });
  const engine::Vec2 window{1280, 720};
  // With a vertical field of view of 90 degrees the picture reaches as far up as the ground is
  // deep, 100 m, and 1280 / 720 times that to the sides: about 177.8 m. Half of it to the west,
  // 88.9 m, lands at 640 - 320 = pixel 320.
  const float aside = 100.0f * 1280 / 720;  // to the left and right edges
  const struct {
    engine::Vec3 world;
    engine::Vec2 pixel;
  } cases[] = {{{10, 0, 20}, {640, 360}},          {{10, 0, 120}, {640, 0}},       {{10, 0, -80}, {640, 720}},
               {{10 + aside, 0, 20}, {1280, 360}}, {{10 - aside / 2, 0, 20}, {320, 360}},
               {{10, 50, 70}, {640, 0}}};  // halfway up, half as far north reaches the top too
  for (const auto& c : cases) {
    const auto at = game::WindowPoint(*camera, c.world, window);
    ASSERT_TRUE(at.has_value());
    EXPECT_NEAR(at->x, c.pixel.x, 0.01f) << c.world.x << " " << c.world.z;
    EXPECT_NEAR(at->y, c.pixel.y, 0.01f) << c.world.x << " " << c.world.z;
  }
  EXPECT_FALSE(game::WindowPoint(*camera, {10, 150, 20}, window).has_value()) << "above the camera is behind it";
  // A corner viewport (the left half of the bottom half): its middle is the camera's axis.
  camera->viewport = {0, 0, 0.5f, 0.5f};
  // The viewport counts y from the bottom and pixels count from the top, so this one covers x 0 to
  // 640 and y 360 to 720, with its middle at 320, 540.
  const auto corner = game::WindowPoint(*camera, {10, 0, 20}, window);
  ASSERT_TRUE(corner.has_value());
  EXPECT_NEAR(corner->x, 320, 0.01f);
  EXPECT_NEAR(corner->y, 540, 0.01f);
}

TEST(PlayerOnMap, PointsTheWayTheCarFaces) {
  GameFixture f;
  engine::GameObject *car = nullptr, *marker = nullptr;
  f.Start([&](engine::Scene& s) {
    car = &s.CreateObject("Car");
    car->SetTag("_PLAYER");
    marker = &s.CreateObject("Marker");
    marker->AddComponent<game::PlayerOnMap>();
  });
  for (float yaw : {0.0f, 90.0f, 200.0f, 315.0f}) {
    // Nose a little down, as on a slope: the heading on the ground is what counts.
    car->SetRotation(engine::Quat::Euler({8, yaw, 0}));
    car->SetPosition({120, 3, -45});
    f.Frames(1);
    f.engine.drawList();
    const engine::Vec3 facing = marker->forward(), wanted = car->forward();
    const float wantedYaw = std::atan2(wanted.x, wanted.z), gotYaw = std::atan2(facing.x, facing.z);
    // atan2 jumps from pi to -pi at due south, so two nearly equal headings could differ by almost
    // a whole turn; the remainder brings that back to near 0.
    EXPECT_NEAR(std::remainder(gotYaw - wantedYaw, 2 * 3.14159265f), 0, 1e-3) << yaw;
    EXPECT_NEAR(facing.y, 0, 1e-4) << "the marker lies flat";
    const engine::Vec3 at = marker->localPosition();
    EXPECT_NEAR(at.x, 120, 1e-4);
    EXPECT_NEAR(at.y, game::PlayerOnMap::kMarkerHeight, 1e-4);
    EXPECT_NEAR(at.z, -45, 1e-4);
  }
}

// A corner map 150 m over the car at the origin, looking down, north up, in the window's
// top-left quarter; the route's destination put where each case says.
TEST(MapRimArrow, StandsOnTheRimTowardsADestinationBeyondTheCornerMap) {
  GameFixture f;
  game::RouteLine* route = nullptr;
  engine::GameObject* arrow = nullptr;
  engine::GameObject* zone = nullptr;
  f.prefs().SetInt(game::keys::kCarryingCargo, 1);
  f.Start([&](engine::Scene& s) {
    auto& car = s.CreateObject("Car");
    car.SetTag("_PLAYER");
    zone = &s.CreateObject("Zone");
    auto streets = std::make_shared<game::StreetGraph>();
    const int a = streets->AddNode({-1000, 0, 0}), b = streets->AddNode({1000, 0, 0});
    streets->AddEdge(a, b);
    auto& line = s.CreateObject("RouteLine");
    route = &line.AddComponent<game::RouteLine>();
    route->streets = streets;
    // The destination pairs the zone object with street node b, at x = 1000. The cases move just
    // the zone, so the arrow must follow the object: for "far north" it has to point up although b
    // still lies in the east.
    route->destinations.push_back({zone, b});
    auto& eye = s.CreateObject("CornerMap");
    eye.SetPosition({0, 150, 0});
    eye.SetRotation(engine::Quat::Euler({90, 0, 0}));
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.fieldOfView = 50;
    camera.viewport = {0, 0.5f, 0.5f, 0.5f};
    auto& canvas = testing_support::MakeTestCanvas(s, "Canvas");
    auto& holder = s.CreateObject("Pointer", &canvas);
    holder.AddComponent<engine::Widget>().Stretch();
    arrow = &s.CreateObject("Arrow", &holder);
    arrow->AddComponent<engine::Widget>().size = {30, 30};
    arrow->SetActive(false);
    auto& pointer = holder.AddComponent<game::MapRimArrow>();
    pointer.route = route;
    pointer.cornerMap = &camera;
    pointer.arrow = arrow;
  });
  const engine::Vec2 window{static_cast<float>(f.engine.platform().windowWidth()),
                            static_cast<float>(f.engine.platform().windowHeight())};
  // ScaleFor gives pixels per canvas unit, so its inverse turns window pixels into the units in
  // which widget positions are measured.
  const float units = 1 / engine::Canvas::ScaleFor(window.x, window.y);
  const engine::Rect map{0, 0, window.x / 2 * units, window.y / 2 * units};
  const struct {
    const char* name;
    engine::Vec3 at;
    bool shown;
    float rotation;  // clockwise from up
  } cases[] = {{"close by", {30, 0, 20}, false, 0},   {"far east", {900, 0, 0}, true, 90},
               {"far north", {0, 0, 900}, true, 0},   {"far south-west", {-500, 0, -500}, true, 225},
               {"far south", {0, 0, -400}, true, 180}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    zone->SetPosition(c.at);
    f.Frames(1);
    f.engine.drawList();
    ASSERT_EQ(arrow->activeSelf(), c.shown);
    if (!c.shown) continue;
    auto* widget = arrow->GetComponent<engine::Widget>();
    // Compared modulo a full turn, so -135 passes for 225.
    EXPECT_NEAR(std::remainder(widget->rotation - c.rotation, 360.0f), 0, 0.5f);
    // On the rim: inside the map, its inset from one edge.
    const engine::Vec2 p = widget->position;
    EXPECT_TRUE(map.Contains(p)) << p.x << ", " << p.y;
    // The smallest of the four distances is the one to the nearest edge. A point on the rim must
    // have it at the inset, 18 units, whichever edge the arrow sits on.
    const float fromEdge = std::min({p.x - map.x, map.x + map.width - p.x, p.y - map.y, map.y + map.height - p.y});
    EXPECT_NEAR(fromEdge, 18, 0.5f) << p.x << ", " << p.y;
  }
  // The destination is still the last one, far to the south, so the arrow can go away for no other
  // reason than the cleared job.
  f.prefs().SetInt(game::keys::kCarryingCargo, 0);
  f.Frames(1);
  f.engine.drawList();
  EXPECT_FALSE(arrow->activeSelf()) << "no job, no pointer";
}

}  // namespace
