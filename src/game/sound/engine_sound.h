#pragma once
// A car's engine, heard from its revs and its throttle as the car controller reports
// them, in the voice of the car's handling profile: idle to the limiter, the throttle
// lifting for a moment at every gear change, silent while the engine is off. Another
// car's engine fades with its distance from the player (see HearFromPlayer) and is not
// made at all out of earshot. It hushes while the game is paused (see PauseHush).
#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "game/sound/engine_synth.h"
#include "game/sound/pause_hush.h"
#include "kits/vehicle/car_controller.h"

namespace game {

class EngineSound : public engine::Component {
 public:
  engine::Ref<vehicle::CarController> car;
  engine::Ref<engine::AudioSource> source;  // its own, for the engine alone

  const EngineSynth* synth() const { return synth_.get(); }
  void Describe(engine::Fields& fields) const override;

 protected:
  void OnCreated() override;
  void OnFrame() override;

 private:
  std::shared_ptr<EngineSynth> synth_;
  int gear_ = 0;
  float liftLeft_ = 0;  // seconds of the gear change's lift still to come
  PauseHush hush_;
};

}  // namespace game
