#pragma once
// The last stage of the game's sound: whatever is mixed, what comes out never reaches
// full scale. Below the threshold the sound passes untouched, sample for sample. Above
// it the gain comes down within a few milliseconds and goes back up over a fifth of a
// second, and a soft ceiling rounds off what a sudden peak puts over the threshold
// before the gain has come down, so that no sample is ever above the ceiling.
#include <vector>

namespace engine {

class MasterLimiter {
 public:
  static constexpr float kThreshold = 0.7f;  // -3.1 dBFS
  static constexpr float kCeiling = 0.88f;   // -1.1 dBFS: nothing comes out louder

  // Limits a stereo buffer (interleaved) in place, going on from the gain it kept.
  void Process(std::vector<float>& stereo);
  // Of the buffer last processed, the first `frames` were heard: the next one goes on
  // from the gain at that frame.
  void Keep(std::size_t frames);
  float gain() const { return gain_; }

 private:
  float gain_ = 1;
  std::vector<float> gains_;  // the gain at each frame of the last buffer
};

// The soft ceiling alone: x itself up to the threshold, then bending smoothly towards
// the ceiling, which it never passes.
float SoftCeiling(float x);

}  // namespace engine
