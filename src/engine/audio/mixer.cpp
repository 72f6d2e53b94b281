#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"

namespace engine {
namespace {

constexpr int kChannels = 2;
// A generator's volume moves to its new value over this many frames, not in one step.
constexpr uint32_t kVolumeGlideFrames = 256;

// Left and right gains of a balance: both full in the middle, one side fading out.
void PanGains(float pan, float& left, float& right) {
  pan = std::clamp(pan, -1.0f, 1.0f);
  left = std::min(1.0f, 1 - pan);
  right = std::min(1.0f, 1 + pan);
}

// Adds the source's clip, from its position now, into the stereo `mix`: resampled to
// the mix rate, at the source's volume and balance; a looping clip wraps round, any
// other stops at its end. A mono clip plays on both sides.
void MixClip(const AudioSource& source, std::vector<float>& mix) {
  const AudioClip& clip = *source.clip();
  const std::size_t frames = clip.frames();
  if (frames == 0 || clip.sampleRate <= 0) return;
  const int channels = clip.channels;
  const double step = static_cast<double>(clip.sampleRate) / kMixRate;
  const float volume = std::max(0.0f, source.volume);
  float side[kChannels];
  PanGains(source.pan, side[0], side[1]);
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
      mix[out + c] += (a + (b - a) * frac) * volume * side[c];
    }
    position += step;
  }
}

}  // namespace

const std::vector<float>& Mixer::Mix(const std::vector<AudioSource*>& sources, uint32_t played, uint32_t frames) {
  const uint64_t last = mixCount_++;
  for (AudioSource* source : sources) {
    auto it = voices_.find(source->id());
    Voice* voice = it != voices_.end() && it->second.mixed == last ? &it->second : nullptr;
    if (HeardLastMix(*source, voice)) source->Advance(static_cast<double>(played) / kMixRate);
    if (voice) {
      auto& pending = voice->pending;
      pending.erase(pending.begin(), pending.begin() + std::min<std::size_t>(played, pending.size()));
    }
  }
  limiter_.Keep(played);

  mix_.assign(static_cast<std::size_t>(frames) * kChannels, 0.0f);
  for (AudioSource* source : sources) {
    if (!source->isPlaying()) continue;
    Voice& voice = voices_[source->id()];
    if (voice.mixed != last) voice = Voice{};  // not in the last mix: starts afresh
    voice.mixed = mixCount_;
    if (source->generator()) {
      MixGenerator(*source, voice, frames);
    } else if (source->clip()) {
      MixClip(*source, mix_);
      voice.seekVersion = source->seekVersion();
      voice.time = source->time();
      voice.clip = source->clip().get();
    }
  }
  std::erase_if(voices_, [&](const auto& entry) { return entry.second.mixed != mixCount_; });
  limiter_.Process(mix_);
  return mix_;
}

// Whether the audio the driver played since the last mix was this source, where it is
// now. Not so for a source that was not in that mix, nor for one seeked or restarted
// since: it plays from its new position. A Play() on a source already playing bumps the
// seek version without moving it; that one carries on.
bool Mixer::HeardLastMix(const AudioSource& source, const Voice* voice) const {
  if (!voice || source.generator()) return false;
  if (voice->seekVersion == source.seekVersion()) return true;
  return voice->clip == source.clip().get() && voice->time == source.time();
}

void Mixer::MixGenerator(AudioSource& source, Voice& voice, uint32_t frames) {
  auto& pending = voice.pending;
  if (pending.size() < frames) {
    const std::size_t have = pending.size();
    pending.resize(frames);
    source.generator()->Render(pending.data() + have, static_cast<int>(frames - have));
  }
  const float volume = std::max(0.0f, source.volume);
  const float from = voice.volume < 0 ? volume : voice.volume;
  voice.volume = volume;
  float left, right;
  PanGains(source.pan, left, right);
  const uint32_t glide = std::min(frames, kVolumeGlideFrames);
  for (uint32_t i = 0; i < glide; ++i) {
    const float s = pending[i] * (from + (volume - from) * (static_cast<float>(i) / kVolumeGlideFrames));
    mix_[kChannels * i] += s * left;
    mix_[kChannels * i + 1] += s * right;
  }
  // The rest at the new volume: a plain loop the compiler can vectorise.
  const float toLeft = volume * left, toRight = volume * right;
  const float* in = pending.data();
  float* out = mix_.data();
  for (uint32_t i = glide; i < frames; ++i) {
    out[kChannels * i] += in[i] * toLeft;
    out[kChannels * i + 1] += in[i] * toRight;
  }
}

}  // namespace engine
