#include "game/level/horn.h"

#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "kits/vehicle/car_controller.h"
#include "kits/vehicle/vehicle_input_manager.h"
#include "kits/vehicle/vehicle_scene_manager.h"

namespace game {

void Horn::OnFrame() {
  auto* control = gameObject().GetComponent<engine::Button>();
  // The control under a finger, or the horn of whatever drives the car: the H key, the
  // gamepad's button, the on-screen controls.
  const bool held = (control && control->pressed()) ||
                    vehicle::VehicleSceneManager::Instance(scene()).inputs().Current().horn;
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

void Horn::Describe(engine::Fields& fields) const {
  const auto* source = gameObject().GetComponent<engine::AudioSource>();
  fields.Add("hornSounding", source && source->isPlaying());
}

void Horn::Released() {
  // An empty clip: playing it silences the horn at once.
  if (auto* source = gameObject().GetComponent<engine::AudioSource>()) {
    source->SetClip(nullptr);
    source->Play();
  }
}

}  // namespace game
