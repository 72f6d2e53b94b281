#pragma once
// The game's sound as one stereo stream at kMixRate, made on the main thread a little
// ahead of the driver. Each call learns how much of the last mix the driver played,
// moves every source on by exactly that and mixes afresh from where they are now, so a
// pause, a seek, a volume change or a source that went away is heard at once. A
// generator is asked for each of its samples once: what it made for the last mix and
// was not yet heard is kept and played first. Everything passes the master limiter.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/audio/master_limiter.h"
#include "engine/audio/sound_generator.h"

namespace engine {

struct AudioClip;
class AudioSource;

class Mixer {
 public:
  // `played`: frames of the last mix the driver has played. Returns `frames` stereo
  // frames, interleaved, to queue now in place of whatever of the last mix is left.
  const std::vector<float>& Mix(const std::vector<AudioSource*>& sources, uint32_t played, uint32_t frames);

  const MasterLimiter& limiter() const { return limiter_; }

 private:
  // How a source went into the last mix.
  struct Voice {
    uint32_t seekVersion = 0;
    double time = 0;
    const AudioClip* clip = nullptr;
    uint64_t mixed = 0;            // the number of the mix it was last in
    std::vector<float> pending;    // a generator's samples made but not yet heard
    float volume = -1;             // a generator's volume in the last mix
  };

  bool HeardLastMix(const AudioSource& source, const Voice* voice) const;
  void MixGenerator(AudioSource& source, Voice& voice, uint32_t frames);

  std::unordered_map<uint64_t, Voice> voices_;  // by source id
  std::vector<float> mix_;
  uint64_t mixCount_ = 0;
  MasterLimiter limiter_;
};

}  // namespace engine
