/*
 * Drives a synthesizer from the car's revs, pedal and gear, and plays it through the source.
 * OnCreated builds the synth; without a car or source there is none, and the other methods then do
 * nothing. Each frame settles audibility and pause first, then updates the synth before starting
 * playback.
 */
#include "game/sound/engine_sound.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/sound/hearing.h"
#include "kits/vehicle/car_controller.h"

namespace game {

void EngineSound::OnCreated() {
  if (!car || !source) return;
  synth_ = std::make_shared<EngineSynth>(EngineVoiceFor(car->handling.name));
  synth_->rpm = car->handling.minEngineRPM;
  source->SetGenerator(synth_);
  // Starting from the current gear keeps the first frame from hearing a gear change.
  gear_ = car->currentGear();
}

void EngineSound::OnFrame() {
  if (!synth_ || !car || !source) return;
  const Hearing heard = HearFromPlayer(car->gameObject());
  const bool running = car->engineRunning;
  if (!running || heard.gain <= 0) {
    // A paused source is stopped too, so it cannot resume out of earshot.
    if (source->isPlaying() || source->paused()) source->Stop();
    return;
  }
  const float hush = hush_.Step(engine().time(), *source);
  if (hush <= 0) return;
  // A gear change is heard as the throttle lifting while the clutch is out.
  if (car->currentGear() != gear_) {
    gear_ = car->currentGear();
    // A shiftTime of 0.05 s still lifts for 0.08 s, less this frame's time.
    liftLeft_ = std::max(0.08f, car->handling.shiftTime);
  }
  liftLeft_ = std::max(0.0f, liftLeft_ - engine().time().deltaTime);

  const vehicle::HandlingProfile& profile = car->handling;
  synth_->rpm = std::clamp(car->engineRPM(), profile.minEngineRPM, profile.maxEngineRPM * 1.02f);
  // The pedal the engine answers: in reverse that is the brake pedal, and the gas brakes.
  const float pedal = std::clamp(car->enginePedal(), 0.0f, 1.0f);
  synth_->load = liftLeft_ > 0 ? 0 : pedal;
  // Uses the unclamped revs: with a maximum of 7000 it acts from 6940, given more than half pedal.
  synth_->limiter = pedal > 0.5f && car->engineRPM() >= profile.maxEngineRPM - 60;
  source->volume = heard.gain * hush;
  source->pan = heard.pan;
  if (!source->isPlaying()) source->Play();
}

void EngineSound::Describe(engine::Fields& fields) const {
  if (!synth_) return;
  fields.Add("engineSoundRpm", synth_->rpm);
  fields.Add("engineSoundLoad", synth_->load);
  fields.Add("engineSoundVolume", source ? source->volume : 0.0f);
  fields.Add("engineSoundPlaying", source && source->isPlaying());
}

}  // namespace game
