#pragma once
// A headless engine with a store in memory, one scene built by the test, and a
// component that writes the hooks it hears into a shared log (physics steps are
// counted elsewhere; logging them would drown the rest).
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace engine::fixture {
#include "log_capture.h"

constexpr double kFrame = 1.0 / 60;
// One frame of this length runs exactly one physics step.
constexpr double kPhysicsFrame = Time::kFixedStep;

class EngineFixture {
 public:
  explicit EngineFixture(uint64_t seed = 1) : engine(std::make_unique<HeadlessPlatform>(), nullptr, seed) {}

  // Registers a one-stage scene under `name`; does not load it.
  void Register(const std::string& name, std::function<void(Scene&)> build) {
    engine.scenes().Register(name, [build](SceneRecipe& r) { r.AddStage(build); });
  }
  // Builds the scene and makes it the current one (the first scene starts at once).
  Scene& Start(std::function<void(Scene&)> build, const std::string& name = "Fixture") {
    Register(name, std::move(build));
    engine.scenes().LoadNow(name);
    return scene();
  }
  void Frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
  Scene& scene() { return *engine.scene(); }
  GameObject& Object(const std::string& name) {
    GameObject* o = scene().Find(name);
    if (!o) throw std::runtime_error("no object " + name + " in the fixture scene");
    return *o;
  }

  Engine engine;
};

// Hook names in the order they were heard, as "label.Hook". A step armed with
// "on LINE: STEP" runs (through runArmed) once, right after LINE is heard, so a test
// can act inside a hook.
struct HookLog {
  std::vector<std::string> lines;
  std::function<void(const std::string& step)> runArmed;

  // True when `step` was an "on LINE: STEP" and is now armed.
  bool ArmIfOnStep(const std::string& step) {
    if (step.rfind("on ", 0) != 0) return false;
    auto colon = step.find(": ");
    armed_[step.substr(3, colon - 3)] = step.substr(colon + 2);
    return true;
  }

  void Add(const std::string& line) {
    lines.push_back(line);
    auto it = armed_.find(line);
    if (it == armed_.end() || !runArmed) return;
    std::string step = it->second;
    armed_.erase(it);
    runArmed(step);
  }

 private:
  std::map<std::string, std::string> armed_;
};

class Recorder : public Component {
 public:
  Recorder(std::string label, HookLog& log) : label_(std::move(label)), log_(&log) {}

 protected:
  void OnCreated() override { Note("Created"); }
  void OnEnabled() override { Note("Enabled"); }
  void OnDisabled() override { Note("Disabled"); }
  void OnStart() override { Note("Start"); }
  void OnFrame() override { Note("Frame"); }
  void OnLateFrame() override { Note("Late"); }
  void OnDestroyed() override { Note("Destroyed"); }

 private:
  void Note(const char* hook) { log_->Add(label_ + "." + hook); }
  std::string label_;
  HookLog* log_;
};

using testing_support::LogCapture;

}  // namespace engine::fixture
