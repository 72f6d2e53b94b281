#include "engine/sdl/sdl_audio_device.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/log.h"

// All on the main thread, with SDL's queue: each Update takes back whatever of the
// last frame's mix the driver has not consumed yet, moves the sources on by what it
// did consume, and queues a fresh mix from their new positions. Re-mixing a few tens
// of milliseconds a frame costs little and means a pause, a seek, a volume change or
// a source that went away is heard at once, with no lock shared with the game.
namespace engine {
namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kFrameBytes = kChannels * static_cast<int>(sizeof(float));
// Enough queued to ride out a slow frame; a frame slower still gets at least two of
// its own frame times queued, up to the cap.
constexpr double kQueueAheadSeconds = 0.08;
constexpr double kMaxQueueAheadSeconds = 0.25;

// Adds the source's clip, from its position now, into the stereo `mix`: resampled to
// the device rate, at the source's volume; a looping clip wraps round, any other stops
// at its end. A mono clip plays on both sides.
void MixSource(const AudioSource& source, std::vector<float>& mix) {
  const AudioClip& clip = *source.clip();
  const std::size_t frames = clip.frames();
  if (frames == 0 || clip.sampleRate <= 0) return;
  const int channels = clip.channels;
  const double step = static_cast<double>(clip.sampleRate) / kRate;
  const float volume = std::max(0.0f, source.volume);
  double position = source.time() * clip.sampleRate;
  for (std::size_t out = 0; out < mix.size(); out += kChannels) {
    if (position >= static_cast<double>(frames)) {
      if (!source.loop) return;
      position = std::fmod(position, static_cast<double>(frames));
    }
    const auto frame = static_cast<std::size_t>(position);
    const auto frac = static_cast<float>(position - static_cast<double>(frame));
    std::size_t next = frame + 1;
    if (next == frames) next = source.loop ? 0 : frame;
    for (int c = 0; c < kChannels; ++c) {
      const int from = std::min(c, channels - 1);
      const float a = clip.samples[frame * channels + from];
      const float b = clip.samples[next * channels + from];
      mix[out + c] += (a + (b - a) * frac) * volume;
    }
    position += step;
  }
}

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
    const double played = static_cast<double>(queuedFrames_ - std::min(left, queuedFrames_)) / kRate;
    SDL_ClearQueuedAudio(device_);

    for (AudioSource* source : sources) {
      if (HeardLastMix(*source)) source->Advance(played);
    }

    const double ahead = std::clamp(2 * unscaledDelta, kQueueAheadSeconds, kMaxQueueAheadSeconds);
    queuedFrames_ = static_cast<uint32_t>(ahead * kRate);
    mix_.assign(static_cast<std::size_t>(queuedFrames_) * kChannels, 0.0f);
    mixed_.clear();
    for (AudioSource* source : sources) {
      if (!source->isPlaying() || !source->clip()) continue;
      MixSource(*source, mix_);
      mixed_[source->id()] = {source->seekVersion(), source->time(), source->clip().get()};
    }
    for (float& s : mix_) s = std::clamp(s, -1.0f, 1.0f);
    if (SDL_QueueAudio(device_, mix_.data(), queuedFrames_ * kFrameBytes) != 0) queuedFrames_ = 0;
    SDL_UnlockAudioDevice(device_);
  }

 private:
  // How a source went into the last mix.
  struct Voice {
    uint32_t seekVersion;
    double time;
    const AudioClip* clip;
  };

  // Whether the audio the driver consumed since the last Update was this source, where
  // it is now. Not so for a source that was not in that mix, nor for one seeked or
  // restarted since: it plays from its new position. A Play() on a source already
  // playing bumps the seek version without moving it; that one carries on.
  bool HeardLastMix(const AudioSource& source) const {
    auto it = mixed_.find(source.id());
    if (it == mixed_.end()) return false;
    const Voice& voice = it->second;
    if (voice.seekVersion == source.seekVersion()) return true;
    return voice.clip == source.clip().get() && voice.time == source.time();
  }

  SDL_AudioDeviceID device_;
  uint32_t queuedFrames_ = 0;  // what the last Update queued
  std::unordered_map<uint64_t, Voice> mixed_;  // by source id
  std::vector<float> mix_;
};

}  // namespace

std::unique_ptr<AudioDevice> CreateSdlAudioDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogWarning(std::string("No sound: SDL audio does not start: ") + SDL_GetError());
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = kRate;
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
