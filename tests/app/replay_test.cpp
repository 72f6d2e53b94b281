// The real game, run as a player would run it, comes out the same from the same seed and
// inputs, and a recording of its inputs replays to the same end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "app/game_run.h"

namespace {

namespace fs = std::filesystem;

using testing_support::GameRun;
using testing_support::RunGame;

// The last "hash HEX bodies N entries M" line a run printed.
std::string LastHash(const GameRun& run) {
  auto at = run.out.rfind("hash ");
  return at == std::string::npos ? "(no hash)" : run.out.substr(at, run.out.find('\n', at) - at);
}

int HashedBodies(const GameRun& run) {
  std::string line = LastHash(run);
  auto at = line.find(" bodies ");
  return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + 8);
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

long FrameLines(const fs::path& tape) {
  std::string text = ReadAll(tape);
  return static_cast<long>(std::count(text.begin(), text.end(), '\n')) - 1;  // less the header
}

// Drives whose end must not depend on anything but the seed and the inputs. Each ends
// with a `hash` line after its last frame; `bodies` is how many bodies it hashes at
// least, so a drive cannot pass with its cars missing.
struct Drive {
  const char* script;
  int bodies;
};
const Drive kDrives[] = {{"replay_drive.kms", 3}};  // the player's car and two AI cars at least

TEST(Replay, TheSameSeedAndInputsGiveTheSameHashAndARecordingReplaysToIt) {
  for (const auto& [drive, bodies] : kDrives) {
    SCOPED_TRACE(drive);
    fs::path dir = fs::path(testing::TempDir()) /
                   ("replay-" + fs::path(drive).stem().string() + "-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::string script = (fs::path(__FILE__).parent_path().parent_path() / "scripts" / drive).string();
    auto store = [&](const char* name) { return " --fresh-prefs --prefs " + (dir / name).string(); };

    GameRun first = RunGame(store("first.db") + " --script " + script + " --record " + (dir / "first.tape").string());
    GameRun second = RunGame(store("second.db") + " --script " + script + " --record " + (dir / "second.tape").string());
    ASSERT_EQ(first.status, 0) << first.out;
    ASSERT_EQ(second.status, 0) << second.out;
    EXPECT_EQ(LastHash(first).substr(0, 5), "hash ");
    EXPECT_GE(HashedBodies(first), bodies) << LastHash(first);
    EXPECT_EQ(LastHash(second), LastHash(first));
    EXPECT_EQ(ReadAll(dir / "second.tape"), ReadAll(dir / "first.tape")) << "the same inputs, frame by frame";

    // The replay's script has no hands: only the tape can take the game where the drive went.
    std::ofstream(dir / "frames.kms") << "frames " << FrameLines(dir / "first.tape") << "\nhash\n";
    std::string frames = " --script " + (dir / "frames.kms").string();
    GameRun replayed = RunGame(store("replayed.db") + frames + " --replay " + (dir / "first.tape").string());
    GameRun handsOff = RunGame(store("hands-off.db") + frames);
    ASSERT_EQ(replayed.status, 0) << replayed.out;
    EXPECT_EQ(LastHash(replayed), LastHash(first));
    EXPECT_NE(LastHash(handsOff), LastHash(first)) << "the drive's inputs must show in the hash";

    // Without a script a replay runs to the tape's end and leaves the store as the drive did.
    GameRun bare = RunGame(store("bare.db") + " --replay " + (dir / "first.tape").string());
    ASSERT_EQ(bare.status, 0) << bare.out;
    GameRun firstStore = RunGame("--prefs-dump --prefs " + (dir / "first.db").string());
    GameRun bareStore = RunGame("--prefs-dump --prefs " + (dir / "bare.db").string());
    EXPECT_EQ(bareStore.out, firstStore.out);
    EXPECT_NE(bareStore.out.find("text LVL = CityLevel"), std::string::npos) << bareStore.out;
    fs::remove_all(dir);
  }
}

}  // namespace
