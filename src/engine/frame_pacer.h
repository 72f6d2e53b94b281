#pragma once
// How much game time a frame advances and how many fixed physics steps fall due.
// A pure function of the carried-over remainder, so a table of cases pins it.

namespace engine {

struct FramePace {
  int physicsSteps = 0;     // fixed steps due this frame
  double scaledDelta = 0;   // game seconds this frame advances
  double remainder = 0;     // game seconds carried to the next frame
};

// A slow frame runs at most kMaxPhysicsSteps steps and drops the surplus game time: the
// game then runs slower than real time rather than spending ever more of each frame
// catching up (steps that make the next frame slower still). Three steps keep up with
// real time down to about 17 frames a second.
constexpr int kMaxPhysicsSteps = 3;
constexpr double kMaxFrameDelta = 0.25;  // seconds of real time

FramePace Advance(double remainder, double frameDelta, double timeScale, double fixedStep);

}  // namespace engine
