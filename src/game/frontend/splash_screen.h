#pragma once
// The first scene: plays the title music, waits 2 seconds and loads the garage behind
// the progress bar. Every frame it stores the music's position under "MUSIC", so the
// garage menu picks the music up where the splash left it.
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/ref.h"
#include "engine/scene_manager.h"
#include "engine/ui/slider.h"

namespace game {

class SplashScreen : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> AD;
  engine::Ref<engine::Slider> LoadingBar;
  bool estActive = false;
  std::shared_ptr<engine::AsyncLoad> async;

  static constexpr const char* kGarageScene = "NewGarageScene";

  void ChargementScene(const std::string& nom);

 protected:
  void OnCreated() override;
  void OnFrame() override;

 private:
  engine::Sequence SplashSequence();
};

}  // namespace game
