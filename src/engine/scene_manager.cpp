#include "engine/scene_manager.h"

#include <utility>

#include "engine/engine.h"
#include "engine/frame_pacer.h"
#include "engine/log.h"
#include "engine/missing_link.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"

namespace engine {

namespace {

// The message, large and plain, in the middle of a dark screen.
void PlainErrorScreen(Scene& scene, const std::string& message) {
  auto& canvas = scene.CreateObject("ErrorCanvas");
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<Widget>().Stretch();
  canvas.AddComponent<Image>().color = Color::Rgb(0x14202E);
  auto& label = scene.CreateObject("ErrorMessage", &canvas);
  label.AddComponent<Widget>().Stretch(80);
  auto& text = label.AddComponent<Text>();
  text.text = message;
  text.fontSize = 30;
}

}  // namespace

SceneManager::SceneManager(Engine& engine) : engine_(engine), errorScreen_(PlainErrorScreen) {}

SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::Register(const std::string& name, SceneFactory factory) {
  factories_[name] = std::move(factory);
}

std::unique_ptr<SceneManager::Pending> SceneManager::Prepare(const std::string& name) {
  auto it = factories_.find(name);
  if (it == factories_.end()) {
    LogError("cannot load scene \"" + name + "\": no scene of that name is registered");
    return nullptr;
  }
  auto pending = std::make_unique<Pending>();
  pending->scene = std::make_unique<Scene>(engine_, name);
  it->second(pending->recipe);
  return pending;
}

bool SceneManager::LoadNow(const std::string& name) {
  // Prepared before pending_ is touched, so an unknown name leaves a load in progress as it was.
  auto pending = Prepare(name);
  if (!pending) return false;
  pending_ = std::move(pending);  // replaces any load in progress
  if (!current_) BeginFrame({});  // the first scene starts at once
  return true;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadAsync(const std::string& name) {
  auto pending = Prepare(name);
  if (!pending) return nullptr;
  pending->handle = std::make_shared<AsyncLoad>();
  pending->handle->sceneName_ = name;
  auto handle = pending->handle;
  pending_ = std::move(pending);
  return handle;
}

void SceneManager::BeginFrame(const std::function<void()>& beforeSwitch) {
  if (!pending_) return;
  Pending& p = *pending_;
  const auto& stages = p.recipe.stages();
  if (!p.handle) {
    while (p.stagesDone < stages.size())
      if (!RunStage(p, beforeSwitch)) return;
    auto next = std::move(p.scene);
    pending_.reset();
    SwitchTo(std::move(next), beforeSwitch);
    return;
  }
  AsyncLoad& load = *p.handle;
  if (SyncedAhead(p)) return;
  // The stages, then (on a platform that draws) the preparation as one more step.
  const float steps = static_cast<float>(stages.size() + (engine_.platform().preparesDrawing() ? 1 : 0));
  if (p.stagesDone < stages.size()) {
    if (!RunStage(p, beforeSwitch)) return;
    load.progress_ = 0.9f * static_cast<float>(p.stagesDone) / steps;
    return;
  }
  if (!Prepared(p)) {
    load.progress_ = 0.9f * (static_cast<float>(stages.size()) + p.preparation->progress()) / steps;
    return;
  }
  load.progress_ = 0.9f;
  if (!p.storeSynced) {
    p.storeSynced = true;
    PrefStore& store = engine_.prefs();
    if (store.syncPending()) {
      store.Sync();
      return;
    }
  }
  // Activation allowed during an earlier frame: the switch happens now, at frame start.
  if (!load.allowSceneActivation) return;
  load.progress_ = 1.0f;
  load.done_ = true;
  auto next = std::move(p.scene);
  pending_.reset();
  SwitchTo(std::move(next), beforeSwitch, true);
}

bool SceneManager::SyncedAhead(Pending& p) {
  // A sync that could not clear what was due (the disk refused) does not hold the load:
  // the frame after one goes to the load's own work.
  const bool justSynced = std::exchange(p.syncedAhead, false);
  PrefStore& store = engine_.prefs();
  if (justSynced || !store.SyncDueWithin(kMaxFrameDelta)) return false;
  store.Sync();
  p.syncedAhead = true;
  return true;
}

bool SceneManager::RunStage(Pending& p, const std::function<void()>& beforeSwitch) {
  std::optional<LoadFailure> failure;
  try {
    failure = p.recipe.stages()[p.stagesDone](*p.scene);
  } catch (const MissingLink& missing) {
    failure = LoadFailure{"a stage reached through a missing link to " + TypeName(*missing.target)};
  }
  if (!failure) {
    ++p.stagesDone;
    return true;
  }
  const std::string message = "cannot load scene \"" + p.scene->name() + "\": " + failure->message;
  LogError(message);
  if (p.handle) {
    p.handle->failed_ = true;
    p.handle->done_ = true;
  }
  pending_.reset();  // the half-built scene goes; nothing of it started
  auto screen = std::make_unique<Scene>(engine_, kLoadErrorScene);
  errorScreen_(*screen, message);
  SwitchTo(std::move(screen), beforeSwitch);
  return false;
}

bool SceneManager::MakeShapesAhead(Scene& scene) {
  bool made = false;
  for (const MeshCollider* collider : scene.FindComponents<MeshCollider>()) {
    if (!collider->gameObject().activeInHierarchy()) continue;
    scene.physics().MakeShapeAhead(*collider);
    made = true;
  }
  return made;
}

bool SceneManager::Prepared(Pending& p) {
  Platform& platform = engine_.platform();
  if (!p.preparation) {
    p.preparation = platform.preparesDrawing() ? DrawPreparation::Of(*p.scene) : DrawPreparation{};
    // The frame that gathers the pieces also makes the mesh colliders' shapes, which the
    // scene's first frame would otherwise build, drawn as well; the pieces start next frame.
    if (!p.preparation->done() && MakeShapesAhead(*p.scene)) return false;
  }
  if (p.preparation->done()) return true;
  p.preparation->Step(platform);
  return false;  // the switch waits for the next frame, which has the time to itself
}

void SceneManager::SwitchTo(std::unique_ptr<Scene> next, const std::function<void()>& beforeSwitch,
                            bool storeSynced) {
  if (current_) {  // the store is made durable for the scene the player leaves
    if (storeSynced)
      engine_.prefs().Flush();
    else
      engine_.prefs().Sync();
  }
  if (beforeSwitch) beforeSwitch();
  current_.reset();
  current_ = std::move(next);
  current_->Activate();
}

void SceneManager::UnloadAll() {
  pending_.reset();
  current_.reset();
}

}  // namespace engine
