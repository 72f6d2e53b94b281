/*
 * Polls the button each frame and acts only when its state changes, so holding it does not restart
 * the clip every frame.
 */
#include "game/level/horn.h"

#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"

namespace game {

void Horn::OnFrame() {
  auto* control = gameObject().GetComponent<engine::Button>();
  // A missing button reads as released, so losing it during a press silences the horn.
  const bool held = control && control->pressed();
  if (held == held_) return;
  held_ = held;
  held ? Pressed() : Released();
}

void Horn::Pressed() {
  if (auto* source = gameObject().GetComponent<engine::AudioSource>()) {
    source->SetClip(HornSound);
    source->Play();
  }
}

void Horn::Released() {
  // An empty clip: playing it silences the horn at once.
  if (auto* source = gameObject().GetComponent<engine::AudioSource>()) {
    source->SetClip(nullptr);
    source->Play();
  }
}

}  // namespace game
