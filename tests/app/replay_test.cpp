// The real game, run as a player would run it, comes out the same from the same seed and
// inputs, and a recording of its inputs replays to the same end.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

struct GameRun {
  int status = -1;
  std::string out;  // what the game printed on its standard output
  std::string LastHash() const {
    auto at = out.rfind("hash ");
    return at == std::string::npos ? "(no hash)" : out.substr(at, out.find('\n', at) - at);
  }
};

GameRun RunGame(const std::string& args) {
  GameRun run;
  std::string command = std::string(KAMION_BINARY) + " --headless --seed 7 " + args;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) run.out.append(buf, n);
  int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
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
// with a `hash` line after its last frame.
const char* const kDrives[] = {"replay_drive.kms"};

TEST(Replay, TheSameSeedAndInputsGiveTheSameHashAndARecordingReplaysToIt) {
  for (const char* drive : kDrives) {
    SCOPED_TRACE(drive);
    fs::path dir = fs::path(testing::TempDir()) / ("replay-" + fs::path(drive).stem().string());
    fs::create_directories(dir);
    std::string script = (fs::path(__FILE__).parent_path().parent_path() / "scripts" / drive).string();
    auto store = [&](const char* name) { return " --fresh-prefs --prefs " + (dir / name).string(); };

    GameRun first = RunGame(store("first.db") + " --script " + script + " --record " + (dir / "first.tape").string());
    GameRun second = RunGame(store("second.db") + " --script " + script + " --record " + (dir / "second.tape").string());
    ASSERT_EQ(first.status, 0) << first.out;
    ASSERT_EQ(second.status, 0) << second.out;
    EXPECT_EQ(first.LastHash().substr(0, 5), "hash ");
    EXPECT_EQ(second.LastHash(), first.LastHash());
    EXPECT_EQ(ReadAll(dir / "second.tape"), ReadAll(dir / "first.tape")) << "the same inputs, frame by frame";

    // The replay's script has no hands: only the tape can take the game where the drive went.
    std::ofstream(dir / "frames.kms") << "frames " << FrameLines(dir / "first.tape") << "\nhash\n";
    std::string frames = " --script " + (dir / "frames.kms").string();
    GameRun replayed = RunGame(store("replayed.db") + frames + " --replay " + (dir / "first.tape").string());
    GameRun handsOff = RunGame(store("hands-off.db") + frames);
    ASSERT_EQ(replayed.status, 0) << replayed.out;
    EXPECT_EQ(replayed.LastHash(), first.LastHash());
    EXPECT_NE(handsOff.LastHash(), first.LastHash()) << "the drive's inputs must show in the hash";

    // Without a script a replay runs to the tape's end and leaves the store as the drive did.
    GameRun bare = RunGame(store("bare.db") + " --replay " + (dir / "first.tape").string());
    ASSERT_EQ(bare.status, 0) << bare.out;
    GameRun firstStore = RunGame("--prefs-dump --prefs " + (dir / "first.db").string());
    GameRun bareStore = RunGame("--prefs-dump --prefs " + (dir / "bare.db").string());
    EXPECT_EQ(bareStore.out, firstStore.out);
    EXPECT_NE(bareStore.out.find("text LVL = CityLevel"), std::string::npos) << bareStore.out;
  }
}

}  // namespace
