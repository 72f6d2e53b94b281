#include "game/sound/crash_sound.h"

#include <algorithm>

#include "engine/physics/rigidbody.h"
#include "engine/time.h"
#include "game/sound/hearing.h"

namespace game {

void CrashSound::OnPhysicsStep() {
  if (!car || !car->body) return;
  const float impulse = car->body->contactImpulse();
  const float mass = std::max(car->body->mass, 1.0f);
  sinceThump_ += static_cast<float>(engine::Time::kFixedStep);
  // A new blow: harder than whatever pushed the step before (resting on a wall or
  // scraping along it is not one), and not the same blow's next step.
  const float kick = impulse / mass;
  if (kick >= kFaintestKick && impulse > lastImpulse_ * 1.5f && sinceThump_ > 0.12f) {
    due_ = std::max(due_, std::clamp(kick / kFullKick, 0.1f, 1.0f));
    sinceThump_ = 0;
  }
  lastImpulse_ = impulse;
}

void CrashSound::OnFrame() {
  if (due_ <= 0) return;
  const float strength = due_;
  due_ = 0;
  if (!source || !Thump || !car) return;
  const Hearing heard = HearFromPlayer(car->gameObject());
  if (heard.gain <= 0) return;
  lastStrength_ = strength;
  source->SetClip(Thump);  // from its start, whatever was still sounding
  source->volume = strength * heard.gain;
  source->pan = heard.pan;
  source->Play();
}

void CrashSound::Describe(engine::Fields& fields) const { fields.Add("thumpStrength", lastStrength_); }

}  // namespace game
