#pragma once
// How much game time a frame advances and how many fixed physics steps fall due.
// A pure function of the carried-over remainder, so a table of cases pins it.

namespace engine {

struct FramePace {
  int physicsSteps = 0;     // fixed steps due this frame
  double scaledDelta = 0;   // game seconds this frame advances
  double remainder = 0;     // game seconds carried to the next frame
};

// A long frame (a stall, a debugger) is clamped so it cannot run more than
// kMaxPhysicsSteps steps; the surplus game time is dropped.
constexpr int kMaxPhysicsSteps = 8;
constexpr double kMaxFrameDelta = 0.25;  // seconds of real time

FramePace Advance(double remainder, double frameDelta, double timeScale, double fixedStep);

}  // namespace engine
