#pragma once
// Plays one clip at a time, or a generator's sound. The playback position (seconds)
// advances as the clip is heard: with a sound device, by what the device has played;
// without one, by real (unscaled) frame time. A generator has no position: it is asked
// for its samples as they are queued, and a silent device asks for none.
#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_generator.h"
#include "engine/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::kAudioSource;
  AudioSource();

  float volume = 1;
  float pan = 0;  // -1 left only .. 0 both sides at full .. 1 right only
  bool loop = false;
  bool playOnCreated = false;

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  // A new clip stops the old one and starts at position 0.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  // Plays the generator's sound in place of any clip (null goes back to the clip).
  void SetGenerator(std::shared_ptr<SoundGenerator> generator);
  SoundGenerator* generator() const { return generator_.get(); }

  void Play();     // from the current position; resumes when paused (needs a clip or a generator)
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

  void Describe(Fields& fields) const override;

 protected:
  void OnCreated() override;
  void OnDisabled() override;

 private:
  std::shared_ptr<const AudioClip> clip_;
  std::shared_ptr<SoundGenerator> generator_;
  double time_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  uint64_t id_;
  uint32_t seekVersion_ = 0;
};

}  // namespace engine
