/*
 * Adds a listener to each button present at creation, hidden ones included.
 */
#include "game/frontend/button_click_sound.h"

#include "engine/scene.h"
#include "engine/ui/button.h"

namespace game {

void ButtonClickSound::OnCreated() {
  engine::Ref<engine::AudioSource> click = Click;
  for (engine::Button* button : scene().FindComponents<engine::Button>(true)) {
    button->AddListener([click] {
      if (auto* source = click.get()) {
        // Stopping first restarts the clip when taps come quickly.
        source->Stop();
        source->Play();
      }
    });
  }
}

}  // namespace game
