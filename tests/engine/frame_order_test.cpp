// The order of one frame: input and taps, the physics steps due, frame steps, timed
// sequences, late frame steps, then the store is flushed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sequence.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/widget.h"
#include "engine_fixture.h"

namespace engine {
namespace {
using fixture::EngineFixture;
using fixture::kPhysicsFrame;

// Records the order of the phases inside one frame as words in a single vector. A component
// appends a word from each of its hooks and from a sequence started in OnStart, and a button's
// listener appends "tap". Two frames prepare the scene and hold the mouse down, then the log is
// cleared and a third frame releases the mouse and presses space, so that one frame holds every
// phase. The late step also logs how many store writes are pending, which places the flush after
// it.
class PhaseLogger : public Component {
 public:
  explicit PhaseLogger(std::vector<std::string>& log) : log_(log) {}

 protected:
  void OnStart() override { StartSequence(EveryFrame()); }
  void OnPhysicsStep() override { log_.push_back(engine().input().GetKeyDown("space") ? "physics+key" : "physics"); }
  void OnFrame() override {
    log_.push_back("frame");
    engine().prefs().SetInt("frame", static_cast<int>(engine().time().frameCount));
  }
  void OnLateFrame() override {
    // Still unwritten here: the store is flushed after the late steps.
    log_.push_back("late, pending " + std::to_string(engine().prefs().pendingChanges()));
  }

 private:
  Sequence EveryFrame() {
    // The loop can be endless because the sequence suspends at the co_await on each pass. Waiting
    // before logging means that starting it adds no line.
    for (;;) {
      co_await NextFrame{};
      log_.push_back("sequence");
    }
  }
  std::vector<std::string>& log_;
};

TEST(FrameOrder, TapsPhysicsFrameSequencesLateThenStoreFlush) {
  // Declared ahead of the fixture so that it outlives the engine, whose logger and button listener
  // both hold references to it.
  std::vector<std::string> log;
  EngineFixture f;
  f.Start([&](Scene& s) {
    auto& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<Widget>().Stretch();
    auto& button = s.CreateObject("Button", &canvas);
    button.AddComponent<Widget>().Place({0.5f, 0.5f}, {}, {200, 80});
    button.AddComponent<Image>();
    button.AddComponent<Button>().AddListener([&] { log.push_back("tap"); });
    s.CreateObject("Phases").AddComponent<PhaseLogger>(log);
  });
  f.Frames(1, kPhysicsFrame);
  f.engine.input().SetMousePosition({640, 360});
  f.engine.input().SetMouseButton(0, true);
  f.Frames(1, kPhysicsFrame);

  // The press needed a frame of its own, because the tap comes from the release in the next one.
  log.clear();
  f.engine.input().SetMouseButton(0, false);
  f.engine.input().SetKey("space", true);
  f.Frames(1, kPhysicsFrame);

  EXPECT_EQ(log, (std::vector<std::string>{"tap", "physics+key", "frame", "sequence", "late, pending 1"}));
  EXPECT_EQ(f.engine.prefs().pendingChanges(), 0u) << "the frame's writes are flushed when it ends";
  EXPECT_EQ(f.engine.prefs().GetInt("frame"), 3);
}

}  // namespace
}  // namespace engine
