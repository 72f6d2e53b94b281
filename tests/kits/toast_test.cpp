/*
 * Checks that a toast opens its panel with its text, closes it after its duration even at time
 * scale 0, and can be shown again with another text.
 */
#include "kits/toast.h"

#include <gtest/gtest.h>

#include "game/game_fixture.h"

namespace {

TEST(Toast, ShowsItsTextThenGoesAwayAlsoWhilePaused) {
  testing_support::GameFixture f;
  kits::Toast* toast = nullptr;
  engine::GameObject* panel = nullptr;
  engine::Text* label = nullptr;
  f.Start([&](engine::Scene& s) {
    panel = &s.CreateObject("ToastPanel");
    label = &s.CreateObject("ToastLabel", panel).AddComponent<engine::Text>();
    toast = &s.CreateObject("Toast").AddComponent<kits::Toast>();
    toast->ToastPanel = panel;
    toast->ToastLabel = label;
    toast->ToastText = "Not enough coins";
    toast->duration = 1;
  });
  EXPECT_FALSE(panel->activeSelf());
  f.engine.time().timeScale = 0;  // a paused board still lets its toast go
  toast->Show();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(label->text, "Not enough coins");
  // The waits of 0.9 s and 0.2 s bracket the duration of 1 s.
  f.Seconds(0.9);
  EXPECT_TRUE(panel->activeSelf());
  f.Seconds(0.2);
  EXPECT_FALSE(panel->activeSelf());
  // A text passed to Show replaces the label's earlier one.
  toast->Show("Bought");
  EXPECT_EQ(label->text, "Bought");
  EXPECT_TRUE(toast->showing());
}

}  // namespace
