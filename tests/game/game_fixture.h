#pragma once
// A headless engine with a store in memory and one scene built by the test, stepped
// frame by frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/widget.h"
#include "game/save/scramble.h"
#include "log_capture.h"

namespace testing_support {

class GameFixture {
 public:
  GameFixture() : engine(std::make_unique<engine::HeadlessPlatform>(), nullptr, 7) {}

  // Builds the scene with `build`, makes it the current scene and runs one frame.
  void Start(std::function<void(engine::Scene&)> build, const std::string& name = "Fixture") {
    engine.scenes().Register(name, [build](engine::SceneRecipe& r) { r.AddStage(build); });
    engine.scenes().LoadNow(name);
    Frames(1);  // switches to it (the first scene already has) and lays the UI out
  }
  void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
  void Seconds(double s, double dt = 1.0 / 60) { Frames(static_cast<int>(s / dt + 0.5), dt); }
  engine::Scene& scene() { return *engine.scene(); }
  engine::PrefStore& prefs() { return engine.prefs(); }

  // Writes a scrambled entry the way the game stores it.
  void SetScrambled(const std::string& key, const std::string& value) {
    prefs().SetString(game::Scramble(key), game::Scramble(value));
  }
  std::string GetScrambled(const std::string& key) {
    auto v = game::Unscramble(prefs().GetString(game::Scramble(key)));
    return v ? *v : "<not scrambled>";
  }

  engine::Engine engine;
};

// A full-window canvas: the root of a test's widgets.
inline engine::GameObject& MakeTestCanvas(engine::Scene& scene, const std::string& name) {
  auto& canvas = scene.CreateObject(name);
  canvas.AddComponent<engine::Canvas>();
  canvas.AddComponent<engine::Widget>().Stretch();
  return canvas;
}

// A button on its own canvas (or under `parent`), big enough to tap.
inline engine::Button& MakeTestButton(engine::Scene& scene, const std::string& name, engine::GameObject* parent = nullptr) {
  if (!parent) parent = &MakeTestCanvas(scene, name + "Canvas");
  auto& object = scene.CreateObject(name, parent);
  object.AddComponent<engine::Widget>().Place({0.5f, 0.5f}, {}, {200, 80});
  object.AddComponent<engine::Image>();
  return object.AddComponent<engine::Button>();
}

}  // namespace testing_support

namespace testing_support {

// Taps the centre of a button as a finger would: down in one frame, up in the next.
inline void Tap(GameFixture& f, engine::Button& button) {
  auto* widget = button.gameObject().GetComponent<engine::Widget>();
  f.engine.LayOutUi();  // headless frames lay out only while a pointer is down
  f.engine.input().SetMousePosition(widget->screenRect.Center());
  f.engine.input().SetMouseButton(0, true);
  f.Frames(1);
  f.engine.input().SetMouseButton(0, false);
  f.Frames(1);
}

}  // namespace testing_support
