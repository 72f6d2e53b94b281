#include "engine/sdl/sdl_audio_device.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/log.h"

// All on the main thread, with SDL's queue: each Update takes back whatever of the
// last frame's mix the driver has not consumed yet and queues a fresh mix in its place
// (see Mixer), with no lock shared with the game.
namespace engine {
namespace {

constexpr int kChannels = 2;
constexpr int kFrameBytes = kChannels * static_cast<int>(sizeof(float));
// Enough queued to ride out a slow frame; a frame slower still gets at least two of
// its own frame times queued, up to the cap.
constexpr double kQueueAheadSeconds = 0.08;
constexpr double kMaxQueueAheadSeconds = 0.25;

class SdlAudioDevice : public AudioDevice {
 public:
  explicit SdlAudioDevice(SDL_AudioDeviceID device) : device_(device) {}
  ~SdlAudioDevice() override {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  void Update(const std::vector<AudioSource*>& sources, double unscaledDelta) override {
    // Locked, the driver cannot take more between reading what is left and clearing it.
    SDL_LockAudioDevice(device_);
    const uint32_t left = SDL_GetQueuedAudioSize(device_) / kFrameBytes;
    SDL_ClearQueuedAudio(device_);

    const uint32_t played = queuedFrames_ - std::min(left, queuedFrames_);
    const double ahead = std::clamp(2 * unscaledDelta, kQueueAheadSeconds, kMaxQueueAheadSeconds);
    queuedFrames_ = static_cast<uint32_t>(ahead * kMixRate);
    const std::vector<float>& mix = mixer_.Mix(sources, played, queuedFrames_);
    if (SDL_QueueAudio(device_, mix.data(), queuedFrames_ * kFrameBytes) != 0) queuedFrames_ = 0;
    SDL_UnlockAudioDevice(device_);
  }

 private:
  SDL_AudioDeviceID device_;
  uint32_t queuedFrames_ = 0;  // what the last Update queued
  Mixer mixer_;
};

}  // namespace

std::unique_ptr<AudioDevice> CreateSdlAudioDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogWarning(std::string("No sound: SDL audio does not start: ") + SDL_GetError());
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = kMixRate;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = 512;  // the driver takes ~12 ms at a time
  // No changes allowed: SDL converts to whatever the hardware wants.
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device == 0) {
    LogWarning(std::string("No sound: no audio device opens: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(device, 0);
  return std::make_unique<SdlAudioDevice>(device);
}

}  // namespace engine
