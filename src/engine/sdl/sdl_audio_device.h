#pragma once
// Sound through SDL2: every playing audio source of the scene mixed to one stereo
// stream at 44100 Hz. Works with any SDL audio driver, the "dummy" and "disk" ones
// included; positions follow what the driver has consumed.
#include <memory>

#include "engine/audio/audio_device.h"

namespace engine {

// Null when SDL has no audio (the subsystem does not start or no device opens).
std::unique_ptr<AudioDevice> CreateSdlAudioDevice();

}  // namespace engine
