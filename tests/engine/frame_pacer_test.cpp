// Frame pacing: how far game time moves in a frame and how many fixed physics steps fall due.
#include "engine/frame_pacer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/time.h"

namespace engine {
namespace {

// Checks how Advance turns a carried remainder, a frame's length and a time scale into fixed
// steps, scaled time and a new remainder, all times in seconds. The table tests single calls,
// while the later tests feed each returned remainder into the next call, as a running loop would.
struct PaceCase {
  const char* name;
  double remainder, frameDelta, timeScale;
  int steps;
  double scaledDelta, newRemainder;
};

// With a step of 0.02, 1/30 carried plus a 1/60 frame is 0.05: two steps run and 0.01 stays. In
// the capped 10 fps row 0.11 is due, which is five steps; three run and the remainder becomes 0,
// yet scaled time still moves the full 0.1.
const PaceCase kPaceCases[] = {
    {"a short frame only adds to the remainder", 0, 1.0 / 60, 1, 0, 1.0 / 60, 1.0 / 60},
    {"exactly one fixed step", 0, 0.02, 1, 1, 0.02, 0},
    {"the remainder completes a step", 0.015, 0.01, 1, 1, 0.01, 0.005},
    {"a carried 1/30 s and a 1/60 s frame make two steps", 1.0 / 30, 1.0 / 60, 1, 2, 1.0 / 60, 0.01},
    {"a long frame runs several steps", 0, 0.05, 1, 2, 0.05, 0.01},
    {"half speed halves the game time", 0, 0.02, 0.5, 0, 0.01, 0.01},
    {"half speed with a remainder", 0.015, 0.02, 0.5, 1, 0.01, 0.005},
    {"double speed", 0.005, 0.02, 2, 2, 0.04, 0.005},
    {"time scale 0: no step, no game time", 0, 0.1, 0, 0, 0, 0},
    {"time scale 0 keeps the remainder", 0.0199, 0.1, 0, 0, 0, 0.0199},
    {"a negative time scale counts as 0", 0.01, 0.1, -1, 0, 0, 0.01},
    {"a negative frame counts as 0", 0.01, -0.1, 1, 0, 0, 0.01},
    {"three steps fit exactly", 0, 0.06, 1, 3, 0.06, 0},
    {"a 10 fps frame is capped at three steps, surplus dropped", 0.01, 0.1, 1, 3, 0.1, 0},
    {"more than three steps due at double speed: capped", 0, 0.05, 2, 3, 0.1, 0},
    {"a stall is clamped to a quarter second and capped", 0.01, 3.0, 1, 3, 0.25, 0},
};

TEST(FramePacer, StepsAndScaledTimeFollowRemainderDeltaAndScale) {
  for (const PaceCase& c : kPaceCases) {
    SCOPED_TRACE(c.name);
    FramePace pace = Advance(c.remainder, c.frameDelta, c.timeScale, Time::kFixedStep);
    EXPECT_EQ(pace.physicsSteps, c.steps);
    EXPECT_NEAR(pace.scaledDelta, c.scaledDelta, 1e-12);
    EXPECT_NEAR(pace.remainder, c.newRemainder, 1e-12);
  }
}

TEST(FramePacer, SteadyFramesNeitherGainNorLoseSteps) {
  struct Run {
    double frameDelta;
    int frames, steps;
  };
  // Each run lasts ten seconds, such as 600 frames of 1/60, so 500 steps of 0.02 are due. The
  // exact count leaves no room for a step lost to rounding in the summed remainders.
  for (Run run : {Run{1.0 / 60, 600, 500}, Run{1.0 / 50, 500, 500}, Run{1.0 / 144, 1440, 500}}) {
    SCOPED_TRACE(run.frameDelta);
    double remainder = 0;
    int steps = 0;
    for (int i = 0; i < run.frames; ++i) {
      FramePace pace = Advance(remainder, run.frameDelta, 1, Time::kFixedStep);
      remainder = pace.remainder;
      steps += pace.physicsSteps;
      ASSERT_LT(remainder, Time::kFixedStep);
    }
    EXPECT_EQ(steps, run.steps);
  }
}

// A machine where a frame costs 40 ms of drawing plus 30 ms per physics step: catching
// up in full would make every frame longer than the last. The cap holds the frame time
// steady instead.
TEST(FramePacer, SlowFramesCannotSpiral) {
  double remainder = 0, frame = 0.04;
  double longest = 0;
  for (int i = 0; i < 200; ++i) {
    FramePace pace = Advance(remainder, frame, 1, Time::kFixedStep);
    remainder = pace.remainder;
    ASSERT_LE(pace.physicsSteps, kMaxPhysicsSteps);
    // Each frame's length follows from the steps just run: 0.04 gives two steps and 0.10, then
    // five are due, three run, and the frame settles at 0.13.
    frame = 0.04 + 0.03 * pace.physicsSteps;
    longest = std::max(longest, frame);
  }
  EXPECT_LE(longest, 0.04 + 0.03 * kMaxPhysicsSteps + 1e-12);
  EXPECT_LT(remainder, Time::kFixedStep);
}

}  // namespace
}  // namespace engine
