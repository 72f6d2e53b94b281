/*
 * The sequence starts the garage load after its wait, and estActive then lets OnFrame advance the
 * bar.
 */
#include "game/frontend/splash_screen.h"

#include "engine/engine.h"
#include "game/frontend/load_progress.h"
#include "game/save/save_keys.h"

namespace game {

void SplashScreen::OnCreated() {
  engine().time().timeScale = 1;
  StartSequence(SplashSequence());
}

engine::Sequence SplashScreen::SplashSequence() {
  co_await engine::Wait{2.0};
  ChargementScene(kGarageScene);
}

void SplashScreen::ChargementScene(const std::string& nom) {
  estActive = true;
  async = engine().scenes().LoadAsync(nom);
}

void SplashScreen::OnFrame() {
  if (estActive) StepLoadProgress(async.get(), LoadingBar.get());
  // Runs during the load too, so the stored position is fresh when the scene changes.
  if (AD) engine().prefs().SetFloat(keys::kMusicPosition, static_cast<float>(AD->time()));
}

}  // namespace game
