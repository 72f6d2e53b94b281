/*
 * After its wait the sequence stores the load handle in async and sets estActive, and from then on
 * OnFrame passes the handle and the bar to StepLoadProgress.
 */
#include "game/frontend/loading.h"

#include "engine/engine.h"
#include "game/frontend/load_progress.h"
#include "game/save/save_keys.h"

namespace game {

void Loading::OnCreated() {
  engine().time().timeScale = 1;
  StartSequence(LoadingSequence());
}

engine::Sequence Loading::LoadingSequence() {
  co_await engine::Wait{2.0};
  ChargementScene(engine().prefs().GetString(keys::kLevel));
}

void Loading::ChargementScene(const std::string& nom) {
  estActive = true;
  async = engine().scenes().LoadAsync(nom);
}

void Loading::OnFrame() {
  if (estActive) StepLoadProgress(async.get(), LoadingBar.get());
}

}  // namespace game
