#pragma once
// A sound made while it plays rather than read from a clip (an engine from its revs, a
// tyre from its slip): the game changes the generator's settings at any time, and the
// sound device asks it for the samples it is about to queue, in order, once each.
// Samples are mono, at kMixRate, in -1..1.

namespace engine {

inline constexpr int kMixRate = 44100;

class SoundGenerator {
 public:
  virtual ~SoundGenerator() = default;
  // Writes the next `frames` samples into `out`, moving the sound on by as much.
  virtual void Render(float* out, int frames) = 0;
};

}  // namespace engine
