/*
 * Gives each car its engine, tyre and crash sounds through one shared helper, and the city a
 * looping background source that belongs to no car.
 */
#include "scenes/level_sounds.h"

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "game/sound/crash_sound.h"
#include "game/sound/engine_sound.h"
#include "game/sound/tyre_sound.h"
#include "kits/vehicle/car_controller.h"
#include "scenes/content/road_sounds.h"

namespace scenes {
namespace {

// The city bed sits far under the engines: about -42 dBFS.
constexpr float kCityBedVolume = 0.08f;

// Sound must have the fields car and source. The component is returned so that a caller can set
// what only its type has, as the crash sound's Thump.
template <class Sound>
Sound& AddSound(engine::Scene& scene, engine::GameObject& car, vehicle::CarController& controller, const char* name) {
  engine::GameObject& object = scene.CreateObject(name, &car);
  auto& sound = object.AddComponent<Sound>();
  sound.car = &controller;
  sound.source = &object.AddComponent<engine::AudioSource>();
  return sound;
}

}  // namespace

void AddCarSounds(engine::Scene& scene, engine::GameObject& car, vehicle::CarController& controller) {
  AddSound<game::EngineSound>(scene, car, controller, "EngineSound");
  AddSound<game::TyreSound>(scene, car, controller, "TyreSound");
  AddSound<game::CrashSound>(scene, car, controller, "CrashSound").Thump = content::ThumpSound(scene.engine());
}

void AddCityBed(engine::Scene& scene) {
  auto& bed = scene.CreateObject("CityBed").AddComponent<engine::AudioSource>();
  bed.SetClip(content::CityBedSound(scene.engine()));
  bed.loop = true;
  // As gain alone 0.08 is about -22 dB; the rest of the quietness comes from the clip, so a louder
  // clip needs a lower volume.
  bed.volume = kCityBedVolume;
  bed.playOnCreated = true;
}

}  // namespace scenes
