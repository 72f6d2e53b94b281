#pragma once
// The "Loading" scene: waits 2 seconds, then loads the level named under "LVL" behind
// the progress bar.
#include <memory>
#include <string>

#include "engine/ref.h"
#include "engine/scene_manager.h"
#include "engine/ui/slider.h"

namespace game {

class Loading : public engine::Component {
 public:
  engine::Ref<engine::Slider> LoadingBar;
  bool estActive = false;
  std::shared_ptr<engine::AsyncLoad> async;

  static constexpr const char* kSceneName = "Loading";

  void ChargementScene(const std::string& nom);

 protected:
  void OnCreated() override;
  void OnFrame() override;

 private:
  engine::Sequence LoadingSequence();
};

}  // namespace game
