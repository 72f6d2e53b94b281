#pragma once
// The sounds of the road besides the engines and tyres, made in code and held by the
// engine once built: the thump of a collision and the city's quiet bed of distant
// traffic, which loops without a seam.
#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine {
class Engine;
}

namespace content {

std::shared_ptr<const engine::AudioClip> ThumpSound(engine::Engine& engine);
std::shared_ptr<const engine::AudioClip> CityBedSound(engine::Engine& engine);

std::shared_ptr<const engine::AudioClip> BuildThumpSound();
std::shared_ptr<const engine::AudioClip> BuildCityBedSound();

}  // namespace content
