#pragma once
// Scenes registered by name. A recipe lists the stages that build a scene; a load now
// runs them all at the next frame's start, an asynchronous load runs one stage a frame
// and reports its progress 0..1, holding at 0.9 until activation is allowed.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class Scene;

class SceneRecipe {
 public:
  using Stage = std::function<void(Scene&)>;
  void AddStage(Stage stage) { stages_.push_back(std::move(stage)); }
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
  bool allowSceneActivation = false;
  const std::string& sceneName() const { return sceneName_; }

 private:
  friend class SceneManager;
  std::string sceneName_;
  float progress_ = 0;
  bool done_ = false;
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
  // Runs at the start of every frame: advances a load and switches scenes when due.
  // The callback runs just before the old scene goes (the engine flushes the store).
  void BeginFrame(const std::function<void()>& beforeSwitch);
  // Drops the current scene (on quit).
  void UnloadAll();

 private:
  struct Pending {
    std::unique_ptr<Scene> scene;
    SceneRecipe recipe;
    std::size_t stagesDone = 0;
    std::shared_ptr<AsyncLoad> handle;  // null for a load now
  };
  std::unique_ptr<Pending> Prepare(const std::string& name);
  void SwitchTo(std::unique_ptr<Scene> next, const std::function<void()>& beforeSwitch);

  Engine& engine_;
  std::map<std::string, SceneFactory> factories_;
  std::unique_ptr<Scene> current_;
  std::unique_ptr<Pending> pending_;
};

}  // namespace engine
