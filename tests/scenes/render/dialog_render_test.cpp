// The level's dialogs drawn offscreen: each is opaque, so what lies behind it (the city,
// the driving screen) never shows through the text a player reads on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/ui/image.h"
#include "engine/ui/widget.h"
#include "game/save/save_keys.h"
#include "scenes/render/offscreen_game.h"
#include "scenes/scene_names.h"

namespace {

struct Picture {
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
};

class DialogRender : public ::testing::Test {
 protected:
  void SetUp() override {
    START_OFFSCREEN_GAME_OR_SKIP(game);
    game->renderSettings().qualityLevel = 0;
    game->prefs().SetString(game::keys::kMode, "InCity");
    game->scenes().LoadNow(scenes::kCityLevel);
    Frames(2);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game->Frame(1.0 / 60);
  }
  Picture Grab() {
    Frames(1);
    Picture p;
    EXPECT_TRUE(engine::ReadLastFrame(game->platform(), &p.rgba, &p.width, &p.height));
    return p;
  }
  std::unique_ptr<engine::Engine> game;
};

// Pixels of `r` (inset past the rounded corners) that differ between the two pictures.
int DifferentInside(const Picture& a, const Picture& b, const engine::Rect& r, int inset) {
  int n = 0;
  for (int y = static_cast<int>(r.y) + inset; y < static_cast<int>(r.y + r.height) - inset; ++y)
    for (int x = static_cast<int>(r.x) + inset; x < static_cast<int>(r.x + r.width) - inset; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * a.width + static_cast<std::size_t>(x)) * 4;
      if (!std::equal(a.rgba.begin() + static_cast<long>(i), a.rgba.begin() + static_cast<long>(i) + 3,
                      b.rgba.begin() + static_cast<long>(i)))
        ++n;
    }
  return n;
}

TEST_F(DialogRender, NothingBehindADialogShowsThroughIt) {
  engine::Scene& scene = *game->scene();
  engine::GameObject* hud = scene.Find("LevelCanvas/HUD");
  engine::GameObject* eye = scene.Find("LevelCamera");
  ASSERT_TRUE(hud && eye);
  for (const char* name : {"MenuUi", "RedUi", "ChargeFuelUI", "FuelEmpty", "AdMsg", "PauseBox"}) {
    SCOPED_TRACE(name);
    engine::GameObject* dialog = scene.Find(name);
    ASSERT_TRUE(dialog);
    engine::GameObject* shown = dialog->parent() && dialog->parent()->GetComponent<engine::Image>() == nullptr
                                    ? dialog
                                    : dialog->parent();  // the pause box sits on its dimming page
    shown->SetActive(true);
    const Picture over = Grab();
    // No city and no driving screen behind it.
    hud->SetActive(false);
    eye->SetActive(false);
    const Picture behind = Grab();
    const engine::Rect r = dialog->GetComponent<engine::Widget>()->screenRect;
    const int radius = static_cast<int>(dialog->GetComponent<engine::Image>()->cornerRadius) + 1;
    EXPECT_EQ(DifferentInside(over, behind, r, radius), 0);
    EXPECT_GT(DifferentInside(over, behind, {0, 0, static_cast<float>(over.width), static_cast<float>(over.height)}, 0),
              1000)
        << "the picture behind did change";
    hud->SetActive(true);
    eye->SetActive(true);
    shown->SetActive(false);
  }
}

}  // namespace
