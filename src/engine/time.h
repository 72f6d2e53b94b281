#pragma once
// The game clock. Frame time is scaled by the time scale; physics runs at a fixed step
// of game time. Anyone may set the time scale; nothing remembers a previous value.
#include <cstdint>

namespace engine {

struct Time {
  static constexpr double kFixedStep = 0.02;  // seconds of game time per physics step

  double time = 0;             // game seconds since the game started (scaled)
  double unscaledTime = 0;     // real seconds since the game started
  float deltaTime = 0;         // this frame, scaled
  float unscaledDeltaTime = 0; // this frame, real
  float timeScale = 1;
  int64_t frameCount = 0;
};

}  // namespace engine
