#pragma once
// Tyre squeal made as it plays: noise rung through two narrow bands (the rubber's
// screech and its overtone), whose pitch wanders a little and rises with the slide.
#include <cstdint>

#include "engine/audio/sound_generator.h"

namespace game {

class TyreSynth : public engine::SoundGenerator {
 public:
  float slip = 0;  // 0 gripping .. 1 sliding hard; the sound glides to it over ~30 ms

  void Render(float* out, int frames) override;

 private:
  float level_ = 0;
  float wander_ = 0, wanderTo_ = 0;
  int wanderLeft_ = 0;  // samples until the pitch picks a new place to wander to
  float low1_ = 0, band1_ = 0, low2_ = 0, band2_ = 0;
  uint32_t noise_ = 1234567u;
};

}  // namespace game
