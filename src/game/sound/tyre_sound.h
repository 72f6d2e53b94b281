#pragma once
// A car's tyres squealing as they slide: the wheel sliding hardest sets the sound, by its
// slip across (a drift, a corner taken too hard) or along (a wheel locking under hard
// braking), from walking pace up. Heard like the engine (see HearFromPlayer); made
// only while some wheel slides; hushed while the game is paused (see PauseHush).
#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "game/sound/pause_hush.h"
#include "game/sound/tyre_synth.h"
#include "kits/vehicle/car_controller.h"

namespace game {

class TyreSound : public engine::Component {
 public:
  engine::Ref<vehicle::CarController> car;
  engine::Ref<engine::AudioSource> source;

  // The slide of the wheel sliding hardest now: 0 gripping .. 1 sliding hard.
  float Slide() const;
  void Describe(engine::Fields& fields) const override;

 protected:
  void OnCreated() override;
  void OnFrame() override;

 private:
  std::shared_ptr<TyreSynth> synth_;
  float quietFor_ = 0;
  PauseHush hush_;
};

}  // namespace game
