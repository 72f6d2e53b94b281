#pragma once
// Scenes registered by name. A recipe lists the stages that build a scene; a load now
// runs them all at the next frame's start, an asynchronous load runs one stage a frame,
// then (on a platform that draws) hands what the scene draws with to the GPU a piece a
// frame (DrawPreparation), and reports its progress 0..1, holding at 0.9 until
// activation is allowed.
//
// The store is made durable for a scene change: a load now syncs it in the switch frame;
// a load behind the bar gives each of its frames one piece of work (a stage, a piece for
// the GPU, the store's sync or the switch), so a sync that falls due while it runs takes
// a frame of its own a little early, and the scene change's sync happens in the frame
// the scene stands ready, leaving the switch frame (the load's heaviest) a flush.
//
// A stage hands what it made to the stages after it (Add returns a Handoff that they
// capture) and may fail: a stage that misses an object it needs returns the failure, the
// load stops there, the failure is logged and the player sees the load-error screen in
// place of the scene.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/render/draw_preparation.h"
#include "engine/stage_result.h"

namespace engine {

class Engine;
class Scene;

class SceneRecipe {
 public:
  using Stage = std::function<StageEnd(Scene&)>;

  // A stage that hands nothing on: it returns nothing (it cannot fail) or a StageEnd
  // (the failure, if it missed something).
  template <class Fn>
  void AddStage(Fn stage) {
    if constexpr (std::is_void_v<std::invoke_result_t<Fn&, Scene&>>) {
      stages_.push_back([stage = std::move(stage)](Scene& scene) -> StageEnd {
        stage(scene);
        return std::nullopt;
      });
    } else {
      stages_.push_back([stage = std::move(stage)](Scene& scene) -> StageEnd { return stage(scene); });
    }
  }
  // A stage returning Made<T>: the stages after it read what it made through the handoff
  // (which they capture); they run only once it has been made.
  template <class Fn>
  auto Add(Fn stage) -> Handoff<typename std::invoke_result_t<Fn&, Scene&>::value_type> {
    using T = typename std::invoke_result_t<Fn&, Scene&>::value_type;
    Handoff<T> handoff;
    stages_.push_back([stage = std::move(stage), handoff](Scene& scene) -> std::optional<LoadFailure> {
      Made<T> made = stage(scene);
      if (!made) return made.failure();
      handoff.Fill(std::move(*made));
      return std::nullopt;
    });
    return handoff;
  }
  const std::vector<Stage>& stages() const { return stages_; }

 private:
  std::vector<Stage> stages_;
};

using SceneFactory = std::function<void(SceneRecipe&)>;

class AsyncLoad {
 public:
  // 0 to 0.9 while the stages run; 0.9 while activation is held back; 1 once switched.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  // A stage failed: the load-error screen took the scene's place.
  bool failed() const { return failed_; }
  bool allowSceneActivation = false;
  const std::string& sceneName() const { return sceneName_; }

 private:
  friend class SceneManager;
  std::string sceneName_;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  void Register(const std::string& name, SceneFactory factory);
  bool IsRegistered(const std::string& name) const { return factories_.count(name) != 0; }

  // Replaces the current scene at the start of the next frame (the first scene at
  // once). Returns false (and logs)
  // for a name that matches no registered scene.
  bool LoadNow(const std::string& name);
  // Starts loading in the background of the frames to come; null (and a log line) for a
  // name that matches no registered scene.
  std::shared_ptr<AsyncLoad> LoadAsync(const std::string& name);

  Scene* current() const { return current_.get(); }
  // Builds the screen shown in place of a scene whose load failed (the scene is named
  // kLoadErrorScene); by default a plain message on a dark screen.
  using ErrorScreen = std::function<void(Scene&, const std::string& message)>;
  void SetErrorScreen(ErrorScreen build) { errorScreen_ = std::move(build); }
  static constexpr const char* kLoadErrorScene = "LoadError";
  // Runs at the start of every frame: advances a load and switches scenes when due.
  // The callback runs just before the old scene goes (the engine resets its triggers).
  void BeginFrame(const std::function<void()>& beforeSwitch);
  // Drops the current scene (on quit).
  void UnloadAll();

 private:
  struct Pending {
    std::unique_ptr<Scene> scene;
    SceneRecipe recipe;
    std::size_t stagesDone = 0;
    std::shared_ptr<AsyncLoad> handle;  // null for a load now
    std::optional<DrawPreparation> preparation;  // an asynchronous load's, once its stages are done
    bool storeSynced = false;  // the store was synced for the switch once the scene stood ready
    bool syncedAhead = false;  // the last frame went to the store's sync
  };
  std::unique_ptr<Pending> Prepare(const std::string& name);
  // Syncs the store first, or (synced already for this switch) only flushes it.
  void SwitchTo(std::unique_ptr<Scene> next, const std::function<void()>& beforeSwitch, bool storeSynced = false);
  // A sync falls due within the longest frame the game runs: the store syncs now, in
  // place of the load's next piece of work.
  bool SyncedAhead(Pending& pending);
  // Runs one stage of the pending load; false (with the error screen switched in) when it failed.
  bool RunStage(Pending& pending, const std::function<void()>& beforeSwitch);
  // Makes the shapes of the built scene's shown mesh colliders (the physics' costliest
  // part of a scene's first frame); false when it has none.
  static bool MakeShapesAhead(Scene& scene);
  // True once the platform has everything the built scene draws with; otherwise hands
  // it the next piece.
  bool Prepared(Pending& pending);

  Engine& engine_;
  std::map<std::string, SceneFactory> factories_;
  std::unique_ptr<Scene> current_;
  std::unique_ptr<Pending> pending_;
  ErrorScreen errorScreen_;
};

}  // namespace engine
