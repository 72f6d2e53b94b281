// Timed sequences: run at once up to their first wait, wait in game time, and end with
// their owner's object, even when they hide or destroy that object themselves.
#include "engine/sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"

namespace engine {
namespace {
using fixture::EngineFixture;
using Log = std::vector<std::string>;

struct Host : Component {};

// The log and clock are references kept in the coroutine's frame, so both must outlive the
// sequence; seconds is copied in. The clock is read only after the wait, so the logged number is
// the frame of the resume and not of the start.
Sequence WaitOnce(Log& log, const Time& clock, double seconds) {
  log.push_back("started");
  co_await Wait{seconds};
  log.push_back("resumed in frame " + std::to_string(clock.frameCount));
}

Sequence WaitFrame(Log& log, const Time& clock) {
  log.push_back("started");
  co_await NextFrame{};
  log.push_back("resumed in frame " + std::to_string(clock.frameCount));
}

// Parent{Owner: Host}
class SequenceScene {
 public:
  SequenceScene() {
    f.Start([this](Scene& s) {
      auto& parent = s.CreateObject("Parent");
      host = &s.CreateObject("Owner", &parent).AddComponent<Host>();
    });
  }
  GameObject& owner() { return host->gameObject(); }
  const Time& clock() { return f.engine.time(); }

  // Members are destroyed in reverse order, so the log goes before the engine. A sequence that
  // holds a FrameWitness must therefore have ended by the time the scene object goes out of scope.
  EngineFixture f;
  Host* host = nullptr;
  Log log;
};

TEST(Sequence, RunsAtOnceUpToItsWaitThenResumesOnGameTime) {
  struct Case {
    const char* name;
    double wait;  // < 0: the next frame
    float scale;
    const char* resumed;
  };
  const Case cases[] = {
      {"a tenth of a second at 60 fps", 0.1, 1, "resumed in frame 6"},
      {"half speed doubles the frames", 0.1, 0.5f, "resumed in frame 12"},
      {"no wait still resumes only in the next frame", 0, 1, "resumed in frame 1"},
      {"the next frame", -1, 1, "resumed in frame 1"},
      {"the next frame, even with the clock stopped", -1, 0, "resumed in frame 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SequenceScene t;
    // Set before the start, so the whole wait runs at this scale. At 60 fps a frame brings 1/60 s
    // of game time, so 0.1 s takes 6 frames at full speed and 12 at half.
    t.f.engine.time().timeScale = c.scale;
    t.host->StartSequence(c.wait < 0 ? WaitFrame(t.log, t.clock()) : WaitOnce(t.log, t.clock(), c.wait));
    EXPECT_EQ(t.log, (Log{"started"})) << "runs up to its first wait before StartSequence returns";
    t.f.Frames(30);
    EXPECT_EQ(t.log, (Log{"started", c.resumed}));
    EXPECT_FALSE(t.host->hasSequences());
  }
}

TEST(Sequence, AStoppedClockStretchesAWait) {
  SequenceScene t;
  t.host->StartSequence(WaitOnce(t.log, t.clock(), 0.1));
  t.f.engine.time().timeScale = 0;
  // These frames add no game time but still advance frameCount, so the full 0.1 s is left
  // afterwards: 6 more frames, and the resume comes in frame 106.
  t.f.Frames(100);
  EXPECT_EQ(t.log, (Log{"started"}));
  t.f.engine.time().timeScale = 1;
  t.f.Frames(6);
  EXPECT_EQ(t.log, (Log{"started", "resumed in frame 106"}));
}

TEST(Sequence, SeveralSequencesOnOneComponentResumeIndependently) {
  SequenceScene t;
  // The waits are out of order on purpose: resumes must follow the time due, not the order of
  // starting. 0.05 s is 3 frames, 0.02 s is 1.2 and so rounds up to 2, and 0.1 s is 6.
  for (double wait : {0.05, 0.02, 0.1, 0.02}) t.host->StartSequence(WaitOnce(t.log, t.clock(), wait));
  t.host->StartSequence(WaitFrame(t.log, t.clock()));
  t.f.Frames(10);
  EXPECT_EQ(t.log, (Log{"started", "started", "started", "started", "started", "resumed in frame 1",
                        "resumed in frame 2", "resumed in frame 2", "resumed in frame 3", "resumed in frame 6"}));
}

TEST(Sequence, EndsWhenItsOwnerIsHiddenOrDestroyed) {
  struct Case {
    const char* name;
    const char* hide;  // object hidden, or null
    const char* destroy;
  };
  const Case cases[] = {
      {"owner hidden", "Parent/Owner", nullptr},
      {"parent hidden", "Parent", nullptr},
      {"owner destroyed", nullptr, "Parent/Owner"},
      {"parent destroyed", nullptr, "Parent"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SequenceScene t;
    t.host->StartSequence(WaitOnce(t.log, t.clock(), 0.05));
    // One frame leaves the 0.05 s wait pending, as it would end in frame 3. The 10 frames below
    // would show a resume if the sequence had outlived its owner.
    t.f.Frames(1);
    if (c.hide) t.f.Object(c.hide).SetActive(false);
    if (c.destroy) t.f.scene().Destroy(t.f.Object(c.destroy));
    t.f.Frames(10);
    if (c.hide) {
      t.f.Object(c.hide).SetActive(true);  // shown again: the sequence stays ended
      t.f.Frames(10);
    }
    EXPECT_EQ(t.log, (Log{"started"}));
  }
}

TEST(Sequence, DoesNotRunOnAHiddenObject) {
  SequenceScene t;
  t.owner().SetActive(false);
  // Calling the coroutine only creates it, and StartSequence drops it on a hidden object. Even
  // "started" is missing from the log, and showing the owner again does not bring the sequence
  // back.
  t.host->StartSequence(WaitOnce(t.log, t.clock(), 0));
  t.owner().SetActive(true);
  t.f.Frames(3);
  EXPECT_TRUE(t.log.empty());
  EXPECT_FALSE(t.host->hasSequences());
}

// Lives in a sequence's frame and says when that frame is destroyed.
struct FrameWitness {
  Log& log;
  const char* line;
  ~FrameWitness() { log.push_back(line); }
};

Sequence HideOwnObject(Log& log, GameObject& self, bool waitFirst, bool destroy) {
  FrameWitness witness{log, "frame gone"};
  if (waitFirst) co_await NextFrame{};
  log.push_back("hides");
  if (destroy) {
    self.scene().Destroy(self);
  } else {
    self.SetActive(false);
  }
  // The frame must survive the hiding or destruction, because this code is still running in it. It
  // can be freed only once the next co_await has suspended it. After a destroy, self is no longer
  // used.
  log.push_back("runs on to its next wait");
  co_await NextFrame{};
  log.push_back("resumed after its object went");
}

TEST(Sequence, HidingOrDestroyingItsOwnObjectEndsItSafely) {
  // Without a first wait the object goes while StartSequence is still on the stack; with one, it
  // goes while the engine is resuming sequences during a frame. Both paths must give the same log.
  for (bool waitFirst : {false, true}) {
    for (bool destroy : {false, true}) {
      SCOPED_TRACE(::testing::Message() << (destroy ? "destroys" : "hides")
                                        << (waitFirst ? " after a wait" : " in its first run"));
      SequenceScene t;
      t.host->StartSequence(HideOwnObject(t.log, t.owner(), waitFirst, destroy));
      t.f.Frames(3);
      if (!destroy) {
        t.owner().SetActive(true);
        t.f.Frames(3);
      }
      EXPECT_EQ(t.log, (Log{"hides", "runs on to its next wait", "frame gone"}));
    }
  }
}

Sequence Outer(Log& log, Component& host, bool waitFirst) {
  FrameWitness witness{log, "outer frame gone"};
  if (waitFirst) co_await NextFrame{};
  log.push_back("outer starts inner");
  // The inner sequence hides the object while the outer one is still running, so the component has
  // to end one sequence without freeing the frame of its caller.
  host.StartSequence(HideOwnObject(log, host.gameObject(), false, false));
  log.push_back("outer goes on");
  co_await NextFrame{};
  log.push_back("outer resumed after its object went");
}

TEST(Sequence, ASequenceStartedByASequenceMayHideTheirObject) {
  for (bool waitFirst : {false, true}) {
    SCOPED_TRACE(waitFirst ? "started after a wait" : "started at once");
    SequenceScene t;
    t.host->StartSequence(Outer(t.log, *t.host, waitFirst));
    t.f.Frames(3);
    t.owner().SetActive(true);
    t.f.Frames(3);
    // "frame gone" comes before "outer goes on" because the inner frame is freed at its first
    // wait, inside the nested StartSequence. The outer frame lasts until its own next wait.
    EXPECT_EQ(t.log, (Log{"outer starts inner", "hides", "runs on to its next wait", "frame gone", "outer goes on",
                          "outer frame gone"}));
    EXPECT_FALSE(t.host->hasSequences());
  }
}

}  // namespace
}  // namespace engine
