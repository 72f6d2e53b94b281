/*
 * Keeps clip positions moving without sound, so unlooped sources still reach their end and stop.
 */
#include "engine/audio/audio_device.h"

#include "engine/audio/audio_source.h"

namespace engine {

void SilentAudioDevice::Update(const std::vector<AudioSource*>& sources, double unscaledDelta) {
  for (AudioSource* s : sources) s->Advance(unscaledDelta);
}

}  // namespace engine
