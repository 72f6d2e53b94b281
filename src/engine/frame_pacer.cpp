#include "engine/frame_pacer.h"

#include <algorithm>

namespace engine {

FramePace Advance(double remainder, double frameDelta, double timeScale, double fixedStep) {
  FramePace pace;
  double real = std::clamp(frameDelta, 0.0, kMaxFrameDelta);
  pace.scaledDelta = real * std::max(timeScale, 0.0);
  double due = remainder + pace.scaledDelta;
  // A tiny tolerance keeps 1/50 s frames from drifting into an extra or a missing step.
  const double epsilon = 1e-9;
  int steps = static_cast<int>((due + epsilon) / fixedStep);
  if (steps > kMaxPhysicsSteps) {
    steps = kMaxPhysicsSteps;
    due = steps * fixedStep;
  }
  pace.physicsSteps = steps;
  pace.remainder = std::max(0.0, due - steps * fixedStep);
  return pace;
}

}  // namespace engine
