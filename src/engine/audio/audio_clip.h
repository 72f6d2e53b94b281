#pragma once
// A sound held in memory: mono or stereo float samples in -1..1, interleaved.
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;
  std::vector<float> samples;

  std::size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
  double length() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0; }
};

}  // namespace engine
