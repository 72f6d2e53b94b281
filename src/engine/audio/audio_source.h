#pragma once
// Plays one clip at a time. The playback position (seconds) advances as the clip is
// heard: with a sound device, by what the device has played; without one, by real
// (unscaled) frame time.
#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::kAudioSource;
  AudioSource();

  float volume = 1;
  bool loop = false;
  bool playOnCreated = false;

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  // A new clip stops the old one and starts at position 0.
  void SetClip(std::shared_ptr<const AudioClip> clip);

  void Play();     // from the current position; resumes when paused
  void Pause();
  void UnPause();
  void Stop();     // back to position 0
  bool isPlaying() const { return playing_ && !paused_; }
  bool paused() const { return paused_; }

  double time() const { return time_; }
  void SetTime(double seconds);

  // Moves the position on by what was heard; the end of the clip stops it or loops.
  void Advance(double seconds);
  // Identity for sound devices; unique for the life of the process.
  uint64_t id() const { return id_; }
  // Bumped by Play/Stop/SetTime/SetClip, so a device knows to re-seek its voice.
  uint32_t seekVersion() const { return seekVersion_; }

 protected:
  void OnCreated() override;
  void OnDisabled() override;

 private:
  std::shared_ptr<const AudioClip> clip_;
  double time_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  uint64_t id_;
  uint32_t seekVersion_ = 0;
};

}  // namespace engine
