// The garage as a player sees it, drawn offscreen: the home page's widgets in their
// colours over the showroom, and the car on screen.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/engine.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "game/garage/turntable.h"
#include "engine/scene.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/ui/button.h"
#include "engine/ui/widget.h"
#include "scenes/render/offscreen_game.h"
#include "scenes/scene_names.h"
#include "scenes/ui_kit.h"

namespace {

struct Shot {
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  std::array<int, 3> At(float x, float y) const {
    const uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 4];
    return {p[0], p[1], p[2]};
  }
};

std::array<int, 3> Rgb(engine::Color c) {
  return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f)};
}

bool Near(std::array<int, 3> a, std::array<int, 3> b, int tolerance = 6) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(a[i] - b[i]) > tolerance) return false;
  return true;
}

std::string Show(std::array<int, 3> c) {
  return std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]);
}

class GarageRender : public ::testing::Test {
 protected:
  void SetUp() override {
    START_OFFSCREEN_GAME_OR_SKIP(game);
    game->prefs().SetInt("Help", 1);  // a returning player: no help panel over the page
    game->scenes().LoadNow(scenes::kGarage);
    Frames(3);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game->Frame(1.0 / 60);
  }
  Shot Grab() {
    Shot s;
    EXPECT_TRUE(engine::ReadLastFrame(game->platform(), &s.rgba, &s.width, &s.height));
    return s;
  }
  engine::Rect RectOf(const char* name) { return game->scene()->Find(name)->GetComponent<engine::Widget>()->screenRect; }
  std::unique_ptr<engine::Engine> game;
};

TEST_F(GarageRender, HomePageWidgetsShowTheirColours) {
  Shot shot = Grab();
  ASSERT_EQ(shot.width, 1280);
  struct Probe {
    const char* widget;
    engine::Color color;
  } probes[] = {{"StartBTN", scenes::palette::kAccent},
                {"ExitBTN", scenes::palette::kDanger},
                {"FRI_BTN", scenes::palette::kTeal},
                {"TuningBTN", scenes::palette::kButton},
                {"CoinPanel", scenes::palette::kPanelDark}};
  for (const auto& p : probes) {
    engine::Rect r = RectOf(p.widget);
    // Inside the rounded corner, away from the centred label.
    float x = r.x + 24, y = r.y + r.height * 0.5f;
    EXPECT_TRUE(Near(shot.At(x, y), Rgb(p.color), 10))
        << p.widget << " drew " << Show(shot.At(x, y)) << ", expected " << Show(Rgb(p.color));
  }
  // The labels draw light text on the buttons.
  engine::Rect start = RectOf("StartBTN");
  int light = 0;
  for (float x = start.x; x < start.x + start.width; x += 1)
    if (shot.At(x, start.y + start.height * 0.5f)[2] > 200) ++light;
  EXPECT_GT(light, 20);
}

TEST_F(GarageRender, TheShowroomCarIsOnScreenRightOfTheMenu) {
  Shot shot = Grab();
  // The car is orange: count its pixels in the right 60 % of the screen.
  auto orange = Rgb(scenes::palette::kAccent);
  int carPixels = 0;
  for (int y = 200; y < 600; y += 4)
    for (int x = 520; x < 1200; x += 4)
      if (Near(shot.At(static_cast<float>(x), static_cast<float>(y)), orange, 60)) ++carPixels;
  EXPECT_GT(carPixels, 500);
}

TEST_F(GarageRender, TheTuningPageDrawsThroughTheTuningCamera) {
  Shot home = Grab();
  auto* button = game->scene()->Find("TuningBTN")->GetComponent<engine::Button>();
  button->Click();
  Frames(2);
  Shot tuning = Grab();
  // Another camera: the showroom behind the pages changes, not just the menu.
  int changed = 0;
  for (int y = 100; y < 700; y += 8)
    for (int x = 700; x < 1280; x += 8)
      if (!Near(home.At(static_cast<float>(x), static_cast<float>(y)), tuning.At(static_cast<float>(x), static_cast<float>(y)), 20))
        ++changed;
  EXPECT_GT(changed, 1000);
}

TEST_F(GarageRender, TheCarsPaintAndGlassMirrorTheShowroom) {
  game->scene()->Find("Showroom/Turntable")->GetComponent<game::Turntable>()->degreesPerSecond = 0;
  Frames(1);
  Shot studio = Grab();
  // The same car in a green world: wherever it mirrors the room, it turns greener.
  auto& light = *game->scene()->Find("ShowroomLight")->GetComponent<engine::Light>();
  ASSERT_NE(light.environment, nullptr) << "the showroom's light carries the room to mirror";
  light.environment = std::make_shared<engine::Texture>(engine::Texture::Solid("Green", 8, 4, 20, 230, 40));
  Frames(2);
  Shot green = Grab();
  int mirroring = 0, carPixels = 0;
  const auto orange = Rgb(scenes::palette::kAccent);
  for (int y = 260; y < 560; y += 4)
    for (int x = 520; x < 1200; x += 4) {
      const auto before = studio.At(static_cast<float>(x), static_cast<float>(y));
      if (!Near(before, orange, 70)) continue;
      ++carPixels;
      const auto after = green.At(static_cast<float>(x), static_cast<float>(y));
      if (after[1] - before[1] > 12) ++mirroring;
    }
  ASSERT_GT(carPixels, 300);
  EXPECT_GT(mirroring, carPixels * 3 / 4) << mirroring << " of " << carPixels << " paint pixels";
}

TEST_F(GarageRender, TheHeadlightsShineInTheirLensColourAndGoDarkUnlit) {
  game->scene()->Find("Showroom/Turntable")->GetComponent<game::Turntable>()->degreesPerSecond = 0;
  Frames(1);
  // The car on show faces the camera's left: its headlights sit low at the front.
  auto lit = [&] {
    const Shot shot = Grab();
    int count = 0;
    for (int y = 380; y < 520; ++y)
      for (int x = 480; x < 760; ++x)
        if (Near(shot.At(static_cast<float>(x), static_cast<float>(y)), {255, 244, 214}, 14)) ++count;
    return count;
  };
  const int shining = lit();
  EXPECT_GT(shining, 150) << "the lamps glow in their lens colour, whatever light falls on them";
  auto* lamps = game->scene()->Find("ShowroomCars/Kamion GT/FrontLights")->GetComponent<engine::MeshRenderer>();
  lamps->material().unlit = false;
  Frames(2);
  EXPECT_LT(lit(), shining / 4) << "merely lit by the studio, they would not";
}

}  // namespace

TEST_F(GarageRender, TheCarOnShowTurnsOnScreenAndStandsStillOnAHeldTable) {
  // Counts the showroom's pixels right of the menu that changed between two shots.
  auto changedBetween = [](const Shot& a, const Shot& b) {
    int changed = 0;
    for (int y = 200; y < 620; y += 4)
      for (int x = 520; x < 1240; x += 4)
        if (!Near(a.At(static_cast<float>(x), static_cast<float>(y)), b.At(static_cast<float>(x), static_cast<float>(y)), 12))
          ++changed;
    return changed;
  };
  Shot before = Grab();
  Frames(120);  // two seconds: the table turns the car some 18 degrees
  Shot turned = Grab();
  EXPECT_GT(changedBetween(before, turned), 150) << "the car on show does not turn";

  game->scene()->Find("Showroom/Turntable")->GetComponent<game::Turntable>()->degreesPerSecond = 0;
  Frames(1);
  Shot held = Grab();
  Frames(120);
  EXPECT_LT(changedBetween(held, Grab()), 20) << "something but the table moves the car";
}
