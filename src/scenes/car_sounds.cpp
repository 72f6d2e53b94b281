/*
 * Gives a car its engine sound, on a child object that pairs the sound component with an audio
 * source.
 */
#include "scenes/car_sounds.h"

#include "engine/audio/audio_source.h"
#include "game/sound/engine_sound.h"
#include "kits/vehicle/car_controller.h"

namespace scenes {

void AddCarSounds(engine::Scene& scene, engine::GameObject& car, vehicle::CarController& controller) {
  engine::GameObject& engineObject = scene.CreateObject("EngineSound", &car);
  auto& engineSound = engineObject.AddComponent<game::EngineSound>();
  // Stored by address, so the controller must outlive its use here.
  engineSound.car = &controller;
  engineSound.source = &engineObject.AddComponent<engine::AudioSource>();
}

}  // namespace scenes
