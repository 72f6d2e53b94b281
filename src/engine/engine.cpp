/*
 * Turns one span of real time into a whole frame over a single scene pointer, fetched after any
 * scene switch. The clock is moved on before any component hook of the frame step runs, so they
 * all read the same time and frame count. Without a scene, the clock, store and drawing still run.
 */
#include "engine/engine.h"

#include "engine/audio/audio_source.h"
#include "engine/frame_pacer.h"
#include "engine/physics/physics_world.h"
#include "engine/scene.h"

namespace engine {

Engine::Engine(std::unique_ptr<Platform> platform, std::unique_ptr<PrefStore> prefs, uint64_t seed)
    : platform_(std::move(platform)), prefs_(std::move(prefs)), random_(seed), scenes_(*this) {
  // Frame and prefs() dereference the store unchecked, so a null one is replaced here.
  if (!prefs_) prefs_ = PrefStore::Open({});
}

Engine::~Engine() { Shutdown(); }

void Engine::Frame(double realDelta) {
  if (!platform_->PollEvents(input_)) app_.Quit();
  if (inputHook_) inputHook_(input_, realDelta);
  // A phone may end a game in the background without warning.
  if (platform_->TakeBackgroundNotice()) prefs_->Sync();
  app_.ReapChildren();

  Scene* before = scenes_.current();
  scenes_.BeginFrame([this] { triggers_.Reset(); });
  Scene* scene = scenes_.current();
  // A new scene must not inherit a part-step of game time from the old one.
  if (scene != before) physicsRemainder_ = 0;

  // At time scale 1 and a 0.02 s step, a 0.05 s frame with nothing carried over gives 2 steps and
  // carries 0.01 s.
  FramePace pace = Advance(physicsRemainder_, realDelta, time_.timeScale, Time::kFixedStep);
  physicsRemainder_ = pace.remainder;
  time_.frameCount++;
  time_.unscaledDeltaTime = static_cast<float>(realDelta);
  // Real time is not capped, game time is: a 0.5 s frame adds 0.5 here but 0.25 to time at scale
  // 1.
  time_.unscaledTime += realDelta;
  time_.deltaTime = static_cast<float>(pace.scaledDelta);
  time_.time += pace.scaledDelta;

  const bool draws = platform_->drawsFrames();
  if (scene) {
    // Taps meet the UI as it stands now: a panel shown since the last frame catches them.
    if (draws || input_.pointerActive()) LayOutUi();
    ui_.HandlePointer(input_.pointerEvents());
    for (int i = 0; i < pace.physicsSteps; ++i) {
      scene->RunPhysicsStep();
      if (PhysicsWorld* world = scene->physicsIfMade()) world->Step(static_cast<float>(Time::kFixedStep));
      triggers_.Step(*scene);
    }
    scene->RunFrameStep();
    scene->RunSequences();
    scene->RunLateFrameStep();
    scene->ActiveOfKind(audioSources_);
    platform_->audio().Update(audioSources_, realDelta);
    triggers_.ReleaseDestroyed();
    scene->EndFrame();
  }
  prefs_->EndFrame(time_.unscaledTime);

  platform_->ApplySettings(renderSettings_);
  drawListStale_ = true;
  if (draws) {
    const DrawList& list = drawList();  // its hooks may show or hide widgets: lay out after
    LayOutUi();
    platform_->Draw(scene ? &list : nullptr, renderSettings_, ui_);
  }
  input_.EndFrame();
}

void Engine::LayOutUi() {
  if (Scene* scene = scenes_.current())
    ui_.Layout(*scene, static_cast<float>(platform_->windowWidth()), static_cast<float>(platform_->windowHeight()));
}

const DrawList& Engine::drawList() {
  if (drawListStale_) {
    // Cleared before the hooks run, so one that asks for the draw list gets the previous list
    // instead of recursing.
    drawListStale_ = false;
    if (Scene* scene = scenes_.current()) {
      scene->RunBeforeDraw();
      drawList_.Build(*scene, renderSettings_, platform_->windowWidth(), platform_->windowHeight());
    } else {
      drawList_.Clear();
    }
  }
  return drawList_.list();
}

// The destructor calls this too, so it can run twice.
void Engine::Shutdown() {
  drawList_.Clear();
  drawListStale_ = false;
  if (prefs_) prefs_->Flush();
  scenes_.UnloadAll();
  if (prefs_) prefs_->Sync();
}

}  // namespace engine
