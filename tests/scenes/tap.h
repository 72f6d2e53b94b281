#pragma once
// Taps a button of the running game as a finger would: checks that it is shown and that
// nothing covers its centre, then presses in one frame and lifts in the next.
// Headless frames leave the picture until asked: it is brought up to date after the tap.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/widget.h"

namespace testing_support {

inline void TapButton(engine::Engine& engine, const std::string& path) {
  engine::GameObject* o = engine.scene()->Find(path);
  ASSERT_NE(o, nullptr) << path;
  auto* button = o->GetComponent<engine::Button>();
  ASSERT_NE(button, nullptr) << path;
  ASSERT_TRUE(o->activeInHierarchy()) << path;
  engine.LayOutUi();  // headless frames lay out only while a pointer is down
  const engine::Vec2 centre = o->GetComponent<engine::Widget>()->screenRect.Center();
  ASSERT_EQ(engine.ui().ButtonAt(centre), button) << path << " is covered";
  engine.input().SetMousePosition(centre);
  engine.input().SetMouseButton(0, true);
  engine.Frame(1.0 / 60);
  engine.input().SetMouseButton(0, false);
  engine.Frame(1.0 / 60);
  engine.drawList();  // what is checked next is the picture the player sees
}

}  // namespace testing_support
