// The city drawn offscreen at the best quality, seen from its viewpoints: within the
// draw-call budget a phone can afford, under a sky (never the bare clear colour), each
// place showing what makes it that place.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"
#include "engine/sdl/sdl_platform.h"
#include "game/save/save_keys.h"
#include "scenes/render/offscreen_game.h"
#include "engine/ui/button.h"
#include "engine/ui/widget.h"
#include "scenes/scene_names.h"
#include "scenes/ui_kit.h"

namespace {

// A block's piece of scenery draws its textured faces and its flat-coloured ones apart.
constexpr int kDrawCallBudget = 200;

struct Shot {
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  std::array<int, 3> At(int x, int y) const {
    const uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 4];
    return {p[0], p[1], p[2]};
  }
  // Pixels for which `match` holds, every other pixel each way.
  template <class Match>
  int Count(Match match) const {
    int n = 0;
    for (int y = 0; y < height; y += 2)
      for (int x = 0; x < width; x += 2)
        if (match(At(x, y))) ++n;
    return n;
  }
};

class CityRender : public ::testing::Test {
 protected:
  void SetUp() override {
    START_OFFSCREEN_GAME_OR_SKIP(game);
    game->renderSettings().qualityLevel = 5;
  }
  // The level in a mode, as the start page stores it: free drive has the player's car at the
  // city spawn and the traffic, the ramp jump its ramp.
  void Load(const char* mode) {
    game->prefs().SetString(game::keys::kMode, mode);
    game->scenes().LoadNow(scenes::kCityLevel);
    Frames(2);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game->Frame(1.0 / 60);
  }
  // One frame drawn from a viewpoint of the city, through a camera like the level's (which
  // follows the car, so it is switched off), the player's car standing at the city spawn.
  Shot LookFrom(const std::string& viewpoint) {
    engine::GameObject* view = game->scene()->Find("Viewpoints/" + viewpoint);
    EXPECT_TRUE(view) << viewpoint;
    Shot s;
    if (!view) return s;
    engine::Camera& camera = Viewer();
    camera.gameObject().SetPosition(view->position());
    camera.gameObject().SetRotation(view->rotation());
    Frames(1);
    EXPECT_TRUE(engine::ReadLastFrame(game->platform(), &s.rgba, &s.width, &s.height));
    return s;
  }
  engine::Camera& Viewer() {
    if (engine::GameObject* made = game->scene()->Find("Viewer")) return *made->GetComponent<engine::Camera>();
    auto* level = game->scene()->Find("LevelCamera")->GetComponent<engine::Camera>();
    auto& camera = game->scene()->CreateObject("Viewer").AddComponent<engine::Camera>();
    camera.background = level->background;
    camera.farClip = level->farClip;
    camera.nearClip = level->nearClip;
    camera.fieldOfView = level->fieldOfView;
    level->enabled = false;
    return camera;
  }
  std::unique_ptr<engine::Engine> game;
};

bool Near(std::array<int, 3> a, engine::Color c, int tolerance) {
  const int want[3] = {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                       static_cast<int>(c.b * 255 + 0.5f)};
  for (int i = 0; i < 3; ++i)
    if (std::abs(a[i] - want[i]) > tolerance) return false;
  return true;
}

TEST_F(CityRender, AStreetDrawsWithinTheBudgetUnderASky) {
  Load(game::keys::kModeCity);
  Shot street = LookFrom("StreetView");
  ASSERT_EQ(street.width, 1280);
  ASSERT_EQ(street.height, 720);
  engine::RenderStats stats = game->platform().renderStats();
  EXPECT_LE(stats.drawCalls, kDrawCallBudget);
  EXPECT_GT(stats.triangles, 10000) << "the street is drawn at all";

  const engine::Color clear = game->scene()->Find("LevelCamera")->GetComponent<engine::Camera>()->background;
  EXPECT_EQ(street.Count([&](std::array<int, 3> p) { return Near(p, clear, 2); }), 0)
      << "the sky covers every pixel nothing else drew";
  // Up the street, between the buildings, the sky is blue.
  int sky = 0;
  for (int y = 150; y < 260; ++y)
    for (int x = 560; x < 640; ++x) {
      auto p = street.At(x, y);
      if (p[2] > p[0] + 40 && p[2] > 180) ++sky;
    }
  EXPECT_GT(sky, 1000);
}

// The city's flat-coloured faces read their colour once a corner, in draws of their own,
// and the street looks as it would with every pixel reading it.
TEST_F(CityRender, TheCitysFlatFacesLookAsIfReadPerPixel) {
  game->renderSettings().qualityLevel = 2;
  Load(game::keys::kModeCity);
  const Shot split = LookFrom("StreetView");
  const int splitDraws = game->platform().renderStats().drawCalls;
  int pieces = 0;
  for (const engine::GameObject* area : game->scene()->Find("City")->children()) {
    for (const engine::GameObject* piece : area->children()) {
      const auto* r = piece->GetComponent<engine::MeshRenderer>();
      if (!r || !r->mesh || piece->name().find("Piece") == std::string::npos) continue;
      ++pieces;
      for (engine::Mesh* m : {r->mesh.get(), r->mesh->coarser.get()}) {
        if (!m) continue;
        EXPECT_LT(m->oneTexelFrom, m->indices.size()) << m->name << " has flat faces";
        m->oneTexelFrom = UINT32_MAX;
        ++m->version;
      }
    }
  }
  ASSERT_GT(pieces, 30);
  const Shot perPixel = LookFrom("StreetView");
  EXPECT_GT(splitDraws, game->platform().renderStats().drawCalls + 10);
  int differing = 0;
  for (int y = 0; y < split.height; y += 2)
    for (int x = 0; x < split.width; x += 2) {
      const auto a = split.At(x, y), b = perPixel.At(x, y);
      differing += std::abs(a[0] - b[0]) > 12 || std::abs(a[1] - b[1]) > 12 || std::abs(a[2] - b[2]) > 12;
    }
  EXPECT_LT(differing, split.width * split.height / 4 / 100) << "of a quarter of the pixels, more than 1 % differ";
}

// The street's asphalt near the eye shows its grain, wear and patches: neighbouring
// pixels differ, where a flat colour leaves them alike (some 1 in 150 at the seams).
TEST_F(CityRender, TheAsphaltNearTheEyeIsGrainedNotFlat) {
  game->renderSettings().qualityLevel = 2;
  Load(game::keys::kModeCity);
  const Shot street = LookFrom("StreetView");
  auto luminance = [](std::array<int, 3> p) { return (p[0] * 3 + p[1] * 6 + p[2]) / 10; };
  int grained = 0, pixels = 0;
  for (int y = 600; y < 710; ++y)
    for (int x = 150; x < 500; ++x, ++pixels)
      grained += std::abs(luminance(street.At(x, y)) - luminance(street.At(x + 1, y))) >= 3;
  EXPECT_GT(grained, pixels / 16) << "of " << pixels;
}

// What the buildings nearest the eye hide is left out, and nothing seen goes with it:
// from each viewpoint the picture is the one drawn with everything in view. Down a street
// the buildings on both sides hide much of the city; over the open yard and drift lot
// they hide little.
TEST_F(CityRender, WhatTheBuildingsHideIsLeftOutUnseen) {
  game->renderSettings().qualityLevel = 2;
  Load(game::keys::kModeCity);
  game->time().timeScale = 0;  // the traffic holds still between the two pictures
  const struct {
    const char* viewpoint;
    bool hidesMuch;
  } views[] = {{"StreetView", true}, {"YardView", false}, {"DriftView", false}};
  for (const auto& [viewpoint, hidesMuch] : views) {
    SCOPED_TRACE(viewpoint);
    game->renderSettings().occlusionCulling = false;
    const Shot everything = LookFrom(viewpoint);
    const engine::RenderStats all = game->platform().renderStats();
    game->renderSettings().occlusionCulling = true;
    const Shot culled = LookFrom(viewpoint);
    const engine::RenderStats drawn = game->platform().renderStats();
    if (hidesMuch) {
      EXPECT_LT(drawn.triangles, all.triangles * 3 / 4) << "of " << all.triangles;
    }
    int differing = 0;
    for (int y = 0; y < culled.height; y += 2)
      for (int x = 0; x < culled.width; x += 2) {
        const auto a = culled.At(x, y), b = everything.At(x, y);
        differing += std::abs(a[0] - b[0]) > 24 || std::abs(a[1] - b[1]) > 24 || std::abs(a[2] - b[2]) > 24;
      }
    EXPECT_EQ(differing, 0) << "pixels of a quarter that changed";
  }
}

TEST_F(CityRender, EachPlaceShowsFromItsViewpoint) {
  struct Case {
    const char* viewpoint;
    const char* what;
    std::function<bool(std::array<int, 3>)> looks;
    int atLeast;
  } cases[] = {
      {"YardView", "the red board of Torvin's sign",
       [](std::array<int, 3> p) { return p[0] > 110 && p[1] < 70 && p[2] < 70; }, 150},
      {"RampView", "the khaki ramp", [](std::array<int, 3> p) { return p[0] > 170 && p[1] > 150 && p[2] > 100 && p[2] < 180 && p[0] > p[2] + 40; }, 4000},
      {"DriftView", "the orange cones on the lot",
       [](std::array<int, 3> p) { return p[0] > 170 && p[1] > 50 && p[1] < 130 && p[2] < 70; }, 20},
      {"StreetView", "the yellow centre line", [](std::array<int, 3> p) { return p[0] > 180 && p[1] > 150 && p[2] < 80; }, 500},
  };
  Load(game::keys::kModeRamp);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.viewpoint);
    Shot shot = LookFrom(c.viewpoint);
    EXPECT_LE(game->platform().renderStats().drawCalls, kDrawCallBudget);
    EXPECT_GE(shot.Count(c.looks), c.atLeast) << c.what;
  }
}

// The drift and ramp score panels show beside the corner map and the HUD's buttons, not
// over them.
TEST_F(CityRender, TheScorePanelsLeaveTheCornerMapAndTheButtonsClear) {
  const struct {
    const char* mode;
    const char* panel;
  } cases[] = {{game::keys::kModeDrift, "DriftScore"}, {game::keys::kModeRamp, "RampScore"}};
  for (const auto& [mode, panelName] : cases) {
    SCOPED_TRACE(mode);
    Load(mode);
    Frames(1);
    engine::GameObject& hud = *game->scene()->Find("LevelCanvas/HUD");
    engine::GameObject* panel = hud.FindChild(panelName);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->activeInHierarchy());
    const engine::Rect p = panel->GetComponent<engine::Widget>()->screenRect;
    auto overlaps = [&](const engine::Rect& r) {
      return p.x < r.x + r.width && r.x < p.x + p.width && p.y < r.y + r.height && r.y < p.y + p.height;
    };
    bool sawMap = false;
    for (const engine::CameraView& view : game->drawList().cameras) {
      if (view.camera->gameObject().name() != "MinimapCamera") continue;
      sawMap = true;
      const float top = static_cast<float>(game->platform().windowHeight() - (view.y + view.height));
      EXPECT_FALSE(overlaps({static_cast<float>(view.x), top, static_cast<float>(view.width),
                             static_cast<float>(view.height)}))
          << "the corner map";
    }
    EXPECT_TRUE(sawMap);
    std::vector<engine::Button*> buttons;
    hud.GetComponentsInChildren(buttons);
    EXPECT_GE(buttons.size(), 6u);
    for (engine::Button* button : buttons)
      EXPECT_FALSE(overlaps(button->gameObject().GetComponent<engine::Widget>()->screenRect)) << button->gameObject().name();
  }
}

TEST_F(CityRender, TheRadioButtonsDrawOverTheirSeeThroughPanel) {
  // Free drive as the player sees it with the radio opened: the radio panel lets the
  // street show through, its solid buttons cover it, their corners are cut and their
  // labels drawn on top.
  Load(game::keys::kModeCity);
  game->scene()->Find("LevelCanvas/HUD/RadioPanel")->SetActive(true);
  Frames(1);
  Shot shot;
  ASSERT_TRUE(engine::ReadLastFrame(game->platform(), &shot.rgba, &shot.width, &shot.height));
  auto rectOf = [&](const char* path) { return game->scene()->Find(path)->GetComponent<engine::Widget>()->screenRect; };
  struct Case {
    const char* button;
    engine::Color color;
  } cases[] = {{"LevelCanvas/HUD/RadioPanel/Play", scenes::palette::kTeal}, {"LevelCanvas/HUD/RadioPanel/Stop", scenes::palette::kButton}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    const engine::Rect r = rectOf(c.button);
    const int midY = static_cast<int>(r.y + r.height / 2);
    EXPECT_TRUE(Near(shot.At(static_cast<int>(r.x) + 6, midY), c.color, 3)) << "the panel is not drawn over it";
    EXPECT_FALSE(Near(shot.At(static_cast<int>(r.x), static_cast<int>(r.y)), c.color, 20)) << "the corner is cut";
    int light = 0;
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
      if (shot.At(x, midY)[0] > 200 && shot.At(x, midY)[2] > 200) ++light;
    EXPECT_GT(light, 6) << "the label shows";
  }
}

}  // namespace
