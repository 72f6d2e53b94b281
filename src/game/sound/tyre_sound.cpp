#include "game/sound/tyre_sound.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/physics/wheel_collider.h"
#include "game/sound/hearing.h"

namespace game {
namespace {

float SmoothStep(float from, float to, float x) {
  const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Long enough for the sound already queued to die away.
constexpr float kStopAfter = 0.4f;

}  // namespace

void TyreSound::OnCreated() {
  synth_ = std::make_shared<TyreSynth>();
  if (source) source->SetGenerator(synth_);
}

float TyreSound::Slide() const {
  if (!car) return 0;
  const float speed = car->speed();  // km/h
  if (speed < 8) return 0;
  // A wheel is read as locking only under the brakes: a free wheel's own spin is not
  // what the tyres are heard by.
  const bool braking = car->inputs.brake > 0.3f || car->inputs.handbrake;
  float slide = 0;
  for (const vehicle::CarWheel& wheel : car->wheels) {
    engine::WheelHit hit;
    if (!wheel.collider || !wheel.collider->GetGroundHit(hit)) continue;
    // Across: the tangent of the slip angle, past what a firm corner takes; along: a
    // wheel braked towards locking.
    const float across = SmoothStep(0.15f, 0.45f, std::abs(hit.sidewaysSlip));
    const float along = braking ? SmoothStep(0.3f, 0.8f, -hit.forwardSlip) : 0;
    slide = std::max(slide, std::max(across, along));
  }
  return slide * SmoothStep(8, 20, speed);
}

void TyreSound::OnFrame() {
  if (!synth_ || !source) return;
  const float hush = hush_.Step(engine().time(), *source);
  if (hush <= 0) return;
  const Hearing heard = car ? HearFromPlayer(car->gameObject()) : Hearing{0, 0};
  const float slide = heard.gain > 0 ? Slide() : 0;
  synth_->slip = slide;
  if (slide > 0.01f) {
    quietFor_ = 0;
    source->volume = heard.gain * hush;
    source->pan = heard.pan;
    if (!source->isPlaying()) source->Play();
  } else if (source->isPlaying()) {
    quietFor_ += engine().time().unscaledDeltaTime;
    if (quietFor_ > kStopAfter) source->Stop();
  }
}

void TyreSound::Describe(engine::Fields& fields) const {
  fields.Add("tyreSlide", synth_ ? synth_->slip : 0.0f);
  fields.Add("tyreSoundPlaying", source && source->isPlaying());
}

}  // namespace game
