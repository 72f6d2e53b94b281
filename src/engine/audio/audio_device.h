#pragma once
// Where the scene's sound goes. The engine hands the device every audio source of the
// current scene once a frame; the device plays them and moves their positions on.
#include <vector>

namespace engine {

class AudioSource;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void Update(const std::vector<AudioSource*>& sources, double unscaledDelta) = 0;
};

// No sound: positions advance with real frame time.
class SilentAudioDevice : public AudioDevice {
 public:
  void Update(const std::vector<AudioSource*>& sources, double unscaledDelta) override;
};

}  // namespace engine
