#pragma once
// The running game: clock, input, store, scenes and platform, and the order of one frame:
// scene switch, input and taps, the physics steps that are due, frame steps, timed
// sequences, late frame steps, sound, store flush, the before-draw hooks and drawing.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/application.h"
#include "engine/input.h"
#include "engine/physics/trigger_system.h"
#include "engine/platform.h"
#include "engine/pref_store.h"
#include "engine/random.h"
#include "engine/render/draw_list_builder.h"
#include "engine/render/render_settings.h"
#include "engine/scene_manager.h"
#include "engine/shared_objects.h"
#include "engine/time.h"
#include "engine/ui/ui_system.h"

namespace engine {

class AudioSource;

class Engine {
 public:
  Engine(std::unique_ptr<Platform> platform, std::unique_ptr<PrefStore> prefs, uint64_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& time() { return time_; }
  Input& input() { return input_; }
  PrefStore& prefs() { return *prefs_; }
  SceneManager& scenes() { return scenes_; }
  Scene* scene() const { return scenes_.current(); }
  Application& app() { return app_; }
  Random& random() { return random_; }
  RenderSettings& renderSettings() { return renderSettings_; }
  Platform& platform() { return *platform_; }
  UiSystem& ui() { return ui_; }
  // The engine's object of type T (made on first use, released with the engine).
  template <class T>
  T& shared() {
    return shared_.Get<T>();
  }
  // Lays out the scene's UI for the window now. Frames do it themselves when they draw;
  // headless they do it only while a pointer is active, so a caller that reads
  // widgets' rectangles between frames asks first.
  void LayOutUi();
  // What the last frame drew (or would have drawn, headless: then it is worked out
  // when first asked for).
  const DrawList& drawList();

  // Runs one frame that took `realDelta` seconds of real time.
  void Frame(double realDelta);
  // Ends the game: flushes the store and drops the scene.
  void Shutdown();
  bool running() const { return !app_.quitRequested(); }
  // Called every frame with the frame's real time, right after the platform's events
  // reach the input and before anything reads it: a recorder copies the input there,
  // a replay overwrites it.
  void SetInputHook(std::function<void(Input&, double realDelta)> hook) { inputHook_ = std::move(hook); }

 private:
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<PrefStore> prefs_;
  Time time_;
  Input input_;
  Random random_;
  Application app_;
  RenderSettings renderSettings_;
  UiSystem ui_;
  TriggerSystem triggers_;
  DrawListBuilder drawList_;
  bool drawListStale_ = false;  // headless: the last frame's list is not built yet
  double physicsRemainder_ = 0;
  std::function<void(Input&, double)> inputHook_;
  std::vector<AudioSource*> audioSources_;  // reused each frame
  SharedObjects shared_;  // outlives the scenes, which hold its objects
  SceneManager scenes_;  // last: scenes go before the systems they use
};

}  // namespace engine
