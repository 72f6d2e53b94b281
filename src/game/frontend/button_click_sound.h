#pragma once
// Every button of the scene clicks when tapped: the component plays its own audio
// source (holding the click clip) from any button's click.
#include "engine/audio/audio_source.h"
#include "engine/ref.h"

namespace game {

class ButtonClickSound : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> Click;

 protected:
  void OnCreated() override;
};

}  // namespace game
