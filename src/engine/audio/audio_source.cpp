/*
 * Keeps the playback state of one sound source: a clip or generator, playing and paused flags, and
 * a position in seconds. Advance moves a clip's position on. The seek version rises when the
 * source is replaced, started, stopped or sought, but not on pausing or ordinary progress.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/fields.h"

namespace engine {
namespace {
std::atomic<uint64_t> nextSourceId{1};
}

AudioSource::AudioSource() : Component(kKind), id_(nextSourceId++) {}

void AudioSource::OnCreated() {
  if (playOnCreated) Play();
}

void AudioSource::OnDisabled() { Stop(); }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  clip_ = std::move(clip);
  playing_ = paused_ = false;
  time_ = 0;
  ++seekVersion_;
}

void AudioSource::SetGenerator(std::shared_ptr<SoundGenerator> generator) {
  generator_ = std::move(generator);
  ++seekVersion_;
}

void AudioSource::Play() {
  // With nothing to play this does nothing; after a pause it goes on from the kept position.
  if (!clip_ && !generator_) return;
  playing_ = true;
  paused_ = false;
  ++seekVersion_;
}

void AudioSource::Pause() {
  if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::Stop() {
  playing_ = paused_ = false;
  time_ = 0;
  ++seekVersion_;
}

void AudioSource::SetTime(double seconds) {
  double length = clip_ ? clip_->length() : 0;
  time_ = std::clamp(seconds, 0.0, std::max(0.0, length));
  ++seekVersion_;
}

void AudioSource::Describe(Fields& fields) const {
  fields.Add("playing", isPlaying());
  fields.Add("volume", volume);
  fields.Add("clip", clip_ ? std::string_view(clip_->name) : std::string_view());
}

void AudioSource::Advance(double seconds) {
  if (!isPlaying() || !clip_ || generator_) return;
  double length = clip_->length();
  time_ += seconds;
  if (time_ < length) return;
  // Keeps the overshoot: in a 2 s clip, 2.2 wraps to 0.2. An empty clip ends instead, as fmod by
  // zero gives NaN.
  if (loop && length > 0) {
    time_ = std::fmod(time_, length);
  } else {
    playing_ = false;
    time_ = 0;
  }
}

}  // namespace engine
