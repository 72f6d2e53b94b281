#pragma once
// The horn, on its on-screen control (which has its own audio source): it sounds while
// the control is held, or the player's driving inputs ask for it (the H key, the
// gamepad), and is silenced the moment it is let go.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"

namespace game {

class Horn : public engine::Component {
 public:
  std::shared_ptr<const engine::AudioClip> HornSound;

  void Pressed();
  void Released();
  void Describe(engine::Fields& fields) const override;

 protected:
  void OnFrame() override;

 private:
  bool held_ = false;
};

}  // namespace game
