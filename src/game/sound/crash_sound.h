#pragma once
// The thump of a car hitting something (a wall, another car, the ground after a jump):
// played when the body meets a hard push it was not already under, louder the harder
// the push (by the change of speed it gave the car: a nudge at 0.6 m/s, full at 15 m/s,
// as a wall met at some 50 km/h gives).
// Heard like the engine (see HearFromPlayer).
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "kits/vehicle/car_controller.h"

namespace game {

class CrashSound : public engine::Component {
 public:
  engine::Ref<vehicle::CarController> car;
  engine::Ref<engine::AudioSource> source;
  std::shared_ptr<const engine::AudioClip> Thump;

  static constexpr float kFaintestKick = 0.6f;  // m/s
  static constexpr float kFullKick = 15;        // m/s

  // How hard the last thump was, 0..1 (0 before the first).
  float lastStrength() const { return lastStrength_; }
  void Describe(engine::Fields& fields) const override;

 protected:
  void OnPhysicsStep() override;
  void OnFrame() override;

 private:
  float lastImpulse_ = 0;
  float sinceThump_ = 1;
  float due_ = 0;  // the strength of a thump to play at the next frame
  float lastStrength_ = 0;
};

}  // namespace game
