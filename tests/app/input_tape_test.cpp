/*
 * Tests that recorded input comes back unchanged, from the JSON of one state up to a whole engine
 * run. A tape is a header line (seed, frame time, store hash) followed by one line a frame; the
 * replay loads it and hands out one state with each Play call. The deck tests put both behind the
 * game's options: Prepare checks the tape against the run, and Attach joins the deck to the engine
 * before the first frame. Each recorder is destroyed before its file is loaded.
 */
#include "app/input_tape.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/tape_deck.h"
#include "game/game_fixture.h"

namespace {

namespace fs = std::filesystem;
using engine::Input;

// Every member filled, so a round trip that drops one shows.
Input::State FullState() {
  Input::State s;
  // The fractions here are exact in binary (0.25, 0.5), so the equality check after a trip through
  // text needs no tolerance.
  s.axes = {{"Horizontal", -0.25f}, {"Mouse X", 37.5f}};
  s.held = {"a", "mouse0"};
  s.pressed = {"mouse0"};
  s.released = {"space"};
  s.mouse = {640.5f, 360.25f};
  s.touches = {{3, {10, 20}, engine::TouchPhase::Moved}, {4, {30, 40}, engine::TouchPhase::Ended}};
  s.pointer = {{true, {640.5f, 360.25f}}, {false, {1, 2}}};
  return s;
}

#if defined(__GLIBCXX__) && __SIZEOF_POINTER__ == 8
// A new member of the input's state must reach the tape too: teach InputStateToJson and
// InputStateFromJson (and FullState above) about it, then update this size.
static_assert(sizeof(Input::State) == 248, "Input::State changed: record the new member on the tape");
#endif

std::string TempFile(const std::string& name) { return (fs::path(testing::TempDir()) / name).string(); }

void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

TEST(InputTape, EveryPartOfTheInputSurvivesTheTape) {
  std::string error;
  auto back = app::InputStateFromJson(app::InputStateToJson(FullState()), error);
  ASSERT_TRUE(back) << error;
  EXPECT_TRUE(*back == FullState());
  auto empty = app::InputStateFromJson(app::InputStateToJson({}), error);
  ASSERT_TRUE(empty) << error;
  EXPECT_TRUE(*empty == Input::State{});
}

TEST(InputTape, ARecordingPlaysBackFrameByFrameAndThenLetsGo) {
  std::string path = TempFile("tape.jsonl"), error;
  Input input;
  {
    // The hash is above 2^53, so a reader that took it through a double would change its low
    // digits. The block ends the recorder's life, so the file is finished before Load reads it.
    auto recorder = app::InputRecorder::Open(path, {7, 0.02, 0xfeedfacecafebeefull}, error);
    ASSERT_TRUE(recorder) << error;
    recorder->Record(input, 0.02);
    input.Restore(FullState());
    recorder->Record(input, 0.015);
  }
  auto replay = app::InputReplay::Load(path, error);
  ASSERT_TRUE(replay) << error;
  EXPECT_EQ(replay->header().seed, 7u);
  EXPECT_EQ(replay->header().frameTime, 0.02);
  EXPECT_EQ(replay->header().storeHash, 0xfeedfacecafebeefull);
  ASSERT_EQ(replay->frameCount(), 2u);

  Input played;
  played.SetKey("escape", true);  // what a device or a script gave is overwritten
  EXPECT_EQ(replay->delta(0), 0.02);
  EXPECT_EQ(replay->delta(1), 0.015);
  // Each Play moves on by one frame. The first recorded state was empty, so it must also clear the
  // escape key set above; merging the tape into the input would leave that key held.
  EXPECT_TRUE(replay->Play(played));
  EXPECT_TRUE(played.state() == Input::State{});
  EXPECT_TRUE(replay->Play(played));
  EXPECT_TRUE(played.state() == FullState());
  EXPECT_TRUE(replay->finished());
  played.SetKey("escape", true);
  EXPECT_FALSE(replay->Play(played));
  EXPECT_TRUE(played.GetKey("escape")) << "past its end the tape leaves the input alone";
}

TEST(InputTape, ABrokenTapeIsRefusedNamingTheLine) {
  const std::string head = R"({"kind":"kamion input tape","version":1,"seed":1,"frameTime":0.02,"store":"00"})";
  struct Case {
    const char* what;
    std::string text;
    std::string message;
  } cases[] = {
      {"empty", "", ": line 0: the file is empty"},
      {"not a tape", R"({"kind":"something else"})" "\n", ": line 1: not a kamion input tape of version 1"},
      {"newer version", R"({"kind":"kamion input tape","version":2})" "\n",
       ": line 1: not a kamion input tape of version 1"},
      {"header without seed", R"({"kind":"kamion input tape","version":1})" "\n",
       ": line 1: the header needs a seed, a frame time and the store's hash"},
      {"garbage frame", head + "\n{\"dt\":0.02}\nnot json\n", ": line 3: not JSON"},
      {"frame without time", head + "\n{\"mouse\":[1,2]}\n", ": line 2: a frame needs its time \"dt\""},
      {"bad touch phase", head + "\n{\"dt\":0.02,\"touches\":[[1,2,3,9]]}\n", ": line 2: not an input state (bad phase)"},
      {"mouse of one number", head + "\n{\"dt\":0.02,\"mouse\":[1]}\n", ": line 2: not an input state"},
  };
  for (const auto& c : cases) {
    std::string path = TempFile("broken.jsonl"), error;
    Write(path, c.text);
    EXPECT_FALSE(app::InputReplay::Load(path, error)) << c.what;
    // A match at position 0 tests the beginning alone, so text after the expected message is
    // accepted.
    EXPECT_EQ(error.rfind(path + c.message, 0), 0u) << c.what << ": " << error;
  }
  std::string error;
  EXPECT_FALSE(app::InputReplay::Load(TempFile("missing.jsonl"), error));
  EXPECT_EQ(error, "cannot read the recording " + TempFile("missing.jsonl"));
}

TEST(InputTape, ARecordingThatCannotBeWrittenSaysSo) {
  std::string error;
  // /dev/full can be opened but refuses writes for lack of space; the other path cannot be opened
  // at all. Open has to report both, before a frame is recorded.
  for (const char* path : {"/dev/full", "/nonexistent-folder/run.tape"}) {
    EXPECT_FALSE(app::InputRecorder::Open(path, {}, error)) << path;
    EXPECT_EQ(error, std::string("cannot write the recording ") + path);
  }
}

TEST(TapeDeck, AReplayNeedsTheSeedAndFrameTimeItWasRecordedWith) {
  std::string path = TempFile("deck.jsonl"), error;
  // The recorder is a temporary that dies with the statement, leaving a tape with a header and no
  // frames, which is enough for Prepare to judge. A frame time of 0, as in the second tape, marks
  // a recording at real time.
  ASSERT_TRUE(app::InputRecorder::Open(path, {7, 0.02, 0}, error)) << error;
  std::string realTime = TempFile("deck-real-time.jsonl");
  ASSERT_TRUE(app::InputRecorder::Open(realTime, {7, 0, 0}, error)) << error;
  app::Options o;
  o.seed = 7;
  struct Case {
    std::string tape;
    uint64_t seed;
    double frameTime;
    bool scripted;
    std::string failure;  // empty: accepted
  } cases[] = {
      {path, 7, 0.02, true, ""},
      {path, 7, 0, false, ""},  // no script: the tape's clock drives the frames
      {realTime, 7, 0, false, ""},
      {path, 8, 0.02, true, path + " was recorded with --seed 7; replay it with the same seed"},
      {path, 7, 0.01, true, path + " was recorded at --frame-time 0.02; a script replays it at the same frame time"},
      {realTime, 7, 0.02, true, realTime + " was recorded at real time: replay it without a script"},
  };
  for (const auto& c : cases) {
    o.replayPath = c.tape;
    o.seed = c.seed;
    error.clear();
    auto deck = app::TapeDeck::Prepare(o, c.frameTime, c.scripted, error);
    EXPECT_EQ(deck != nullptr, c.failure.empty()) << c.failure;
    EXPECT_EQ(error, c.failure);
  }
}

// What the frame's components read of the keys: "w" held, pressed, released; "space" held.
class KeyProbe : public engine::Component {
 public:
  std::vector<std::string>* seen = nullptr;
  void OnFrame() override {
    auto& in = engine().input();
    // One string a frame, such as "Wv--" for w held and newly pressed.
    seen->push_back(std::string(in.GetKey("w") ? "W" : "-") + (in.GetKeyDown("w") ? "v" : "-") +
                    (in.GetKeyUp("w") ? "^" : "-") + (in.GetKey("space") ? "S" : "-"));
  }
};

TEST(TapeDeck, RecordsWhatTheFrameReadsAndReplaysItInPlaceOfTheScriptsHands) {
  std::string path = TempFile("deck-run.jsonl"), error;
  std::vector<std::string> recorded, replayed;
  auto run = [&](app::Options o, std::vector<std::string>& seen, bool hands) {
    testing_support::GameFixture f;
    o.seed = 7;
    auto deck = app::TapeDeck::Prepare(o, 1.0 / 60, true, error);
    // Attached before Start, so the tape covers the first frame too. The deck is declared after
    // the fixture and is therefore destroyed before the engine it is attached to.
    ASSERT_TRUE(deck && deck->Attach(f.engine, error)) << error;
    f.Start([&](engine::Scene& s) { s.CreateObject("Probe").AddComponent<KeyProbe>().seen = &seen; });
    // The script's hands: "w" for two frames. In a replay they hold "space" instead.
    f.engine.input().SetKey(hands ? "w" : "space", true);
    f.Frames(2);
    f.engine.input().SetKey(hands ? "w" : "space", false);
    f.Frames(2);
  };
  app::Options record;
  record.recordPath = path;
  run(record, recorded, true);
  // Two frames with w down and two with it up make four entries; the leading "----" comes from
  // Start, before the key is set.
  EXPECT_EQ(recorded, (std::vector<std::string>{"----", "Wv--", "W---", "--^-", "----"}));

  app::Options replay;
  replay.replayPath = path;
  // The hands press space this time, so an S in the result would show that they got past the tape.
  run(replay, replayed, false);
  EXPECT_EQ(replayed, recorded);
}

}  // namespace
