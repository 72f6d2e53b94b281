// The tuning page drawn offscreen: what the shop sells shows on the car.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/ui/button.h"
#include "engine/ui/widget.h"
#include "game/garage/turntable.h"
#include "game/save/scramble.h"
#include "game/tuning/update_all_saves.h"
#include "scenes/content/tuning_items.h"
#include "scenes/render/offscreen_game.h"
#include "scenes/scene_names.h"

namespace {

struct Shot {
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  std::array<int, 3> At(int x, int y) const {
    const uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 4];
    return {p[0], p[1], p[2]};
  }
};

bool Near(std::array<int, 3> a, std::array<int, 3> b, int tolerance) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(a[i] - b[i]) > tolerance) return false;
  return true;
}

// The car's view above the shop panel, right of the category column.
constexpr int kX0 = 290, kX1 = 1280, kY0 = 90, kY1 = 490;

class TuningRender : public ::testing::Test {
 protected:
  void SetUp() override {
    START_OFFSCREEN_GAME_OR_SKIP(game);
    game->prefs().SetInt("Help", 1);
    game->scenes().LoadNow(scenes::kGarage);
    Frames(2);
    game->scene()->Find("TuningBTN")->GetComponent<engine::Button>()->Click();
    // Three seconds for the car to settle on its springs and fall asleep, and the
    // turntable held still, so the shots differ only by what they dress the car in.
    game->scene()->Find("Showroom/Turntable")->GetComponent<game::Turntable>()->degreesPerSecond = 0;
    for (int i = 0; i < 50; ++i) game->Frame(0.06);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game->Frame(1.0 / 60);
  }
  Shot Grab() {
    Shot s;
    EXPECT_TRUE(engine::ReadLastFrame(game->platform(), &s.rgba, &s.width, &s.height));
    return s;
  }
  // Stores the selections, has the car re-dressed and draws it.
  Shot Wearing(std::initializer_list<std::pair<const char*, int>> selections) {
    for (const char* prefix : {"SELECTCOLOR_", "SELECTRIM_", "SELECTHOOD_"}) Select(prefix, 0);
    for (const auto& [prefix, item] : selections) Select(prefix, item);
    game->scene()->FindWithTag("_PLAYER")->GetComponent<game::UpdateAllSaves>()->UPDATE_CALL();
    Frames(2);
    return Grab();
  }
  void Select(const char* prefix, int item) { game->prefs().SetInt(prefix + game::Scramble("LJHEFJWFJWBF"), item); }
  static int Changed(const Shot& a, const Shot& b, int* minY = nullptr, int* maxX = nullptr) {
    int n = 0;
    for (int y = kY0; y < kY1; y += 2)
      for (int x = kX0; x < kX1; x += 2)
        if (!Near(a.At(x, y), b.At(x, y), 30)) {
          ++n;
          if (minY && y < *minY) *minY = y;
          if (maxX && x > *maxX) *maxX = x;
        }
    return n;
  }
  std::unique_ptr<engine::Engine> game;
};

TEST_F(TuningRender, ARecolouredBodyASwappedRimAndTheLargeHoodShowOnTheCar) {
  const Shot stock = Wearing({});
  // Lime green paint: the car's pixels turn green.
  const Shot lime = Wearing({{"SELECTCOLOR_", 7}});
  int green = 0;
  for (int y = kY0; y < kY1; y += 2)
    for (int x = kX0; x < kX1; x += 2) {
      auto c = lime.At(x, y);
      if (c[1] > 90 && c[1] > c[0] + 25 && c[1] > c[2] + 40) ++green;
    }
  EXPECT_GT(green, 3000);
  int carTop = kY1;
  EXPECT_GT(Changed(stock, lime, &carTop), 3000);
  // The solid-disc rims fill the spokes' gaps: a change on the wheels only, low in the view.
  int rimTop = kY1;
  const int rimPixels = Changed(stock, Wearing({{"SELECTRIM_", 2}}), &rimTop);
  EXPECT_GT(rimPixels, 150);
  EXPECT_LT(rimPixels, 3000);
  EXPECT_GT(rimTop, carTop + 100) << "well below the roof";
  // The large hood bulges over the nose, at the front of the car (the right of the view).
  int hoodRight = 0;
  const int hoodPixels = Changed(stock, Wearing({{"SELECTHOOD_", 1}}), nullptr, &hoodRight);
  EXPECT_GT(hoodPixels, 400);
  EXPECT_GT(hoodRight, 900);
}

TEST_F(TuningRender, TheOpenCategorysButtonDrawsGreen) {
  game->scene()->Find("MenuCanvas/TUNING_UI/CategoryPanel/Wheels")->GetComponent<engine::Button>()->Click();
  Frames(2);
  const Shot shot = Grab();
  auto rect = [&](const char* name) {
    return game->scene()->Find(std::string("MenuCanvas/TUNING_UI/CategoryPanel/") + name)->GetComponent<engine::Widget>()->screenRect;
  };
  engine::Rect wheels = rect("Wheels"), roof = rect("Roof");
  EXPECT_TRUE(Near(shot.At(static_cast<int>(wheels.x + 14), static_cast<int>(wheels.Center().y)), {0x2B, 0xB3, 0xA3}, 12))
      << "the palette's teal";
  EXPECT_TRUE(Near(shot.At(static_cast<int>(roof.x + 14), static_cast<int>(roof.Center().y)), {255, 255, 255}, 12));
}

}  // namespace
