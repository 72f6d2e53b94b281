// The real game and its save: a store that cannot be written is announced once and the
// game plays on; the store dump reads without creating anything and prints stored text
// safely; a frame time the engine would cut short is refused.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/pref_store.h"
#include "game/save/save_notice.h"
#include "game/save/scramble.h"
#include "test_dir.h"

namespace {
namespace fs = std::filesystem;

// Each test here runs the built game once through the shell and checks its exit status, its
// captured output and the files it leaves. The fixture gives every test a fresh directory for the
// store, the script and both output files, and removes it afterwards. Stores with known contents
// are written through the engine's own PrefStore before the game starts.
struct GameRun {
  int status = -1;
  std::string out, err;
};

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class SaveStoreGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing_support::FreshTestDir("kamion-game-store");
  }
  void TearDown() override { fs::remove_all(dir_); }

  GameRun Kamion(const std::string& args) {
    const fs::path out = dir_ / "stdout", err = dir_ / "stderr";
    const std::string command = std::string(KAMION_BINARY) + " " + args + " >" + out.string() + " 2>" + err.string();
    GameRun run;
    const int raw = std::system(command.c_str());
    // A game killed by a signal has no exit code and is reported as -1, which no test accepts.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadAll(out);
    run.err = ReadAll(err);
    return run;
  }
  fs::path Script(const std::string& text) {
    const fs::path path = dir_ / "play.kms";
    std::ofstream(path) << text;
    return path;
  }

  fs::path dir_;
};

TEST_F(SaveStoreGameTest, AStoreThatCannotBeWrittenIsAnnouncedOnceAndTheGamePlaysOn) {
  // A folder that can never be made: its parent is a file (even root cannot).
  const fs::path blocker = dir_ / "blocker";
  // Permissions would not stop root, but a path that runs through a regular file fails for every
  // user.
  std::ofstream(blocker) << "a file where the save folder should be";
  const std::string told = game::SaveNotice::StoppedText(engine::SaveProblemKind::ReadOnly);
  // The notice must survive the move to the garage at about 2.5 s and be gone 4 s later, while the
  // badge stays. The last two lines show that the new game's 2,000 coins are kept in memory
  // although nothing can be stored.
  const fs::path script = Script(
      "frames 1\n"
      "expect active SaveNoticePanel true\n"
      "expect text SaveNoticeLabel \"" + told + "\"\n"
      "expect active NotSavingBadge true\n"
      "wait 2.5\n"
      "expect scene NewGarageScene\n"
      "expect active SaveNoticePanel true\n"
      "expect text SaveNoticeLabel \"" + told + "\"\n"
      "expect active NotSavingBadge true\n"
      "wait 4\n"
      "expect active SaveNoticePanel false\n"
      "expect active NotSavingBadge true\n"
      "expect text TXT \"2,000\"\n"
      "expect pref scrambled REKT 2000\n");
  const GameRun run = Kamion("--headless --prefs " + (blocker / "save" / "prefs.db").string() + " --script " + script.string());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadAll(blocker), "a file where the save folder should be");
}

TEST_F(SaveStoreGameTest, TheDumpOfAMissingStoreSaysSoAndCreatesNothing) {
  // Two folder levels are missing, so checking the upper one at the end catches the creation of
  // either.
  const fs::path path = dir_ / "nothing" / "here" / "prefs.db";
  const GameRun run = Kamion("--prefs-dump --prefs " + path.string());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("no save store at " + path.string()), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(dir_ / "nothing"));
}

TEST_F(SaveStoreGameTest, TheDumpEscapesControlCharactersOfATamperedStore) {
  const fs::path path = dir_ / "prefs.db";
  {
    auto store = engine::PrefStore::Open(path);
    // Printed raw, these bytes would set the terminal's title and clear its screen. The next two
    // entries cover a scrambled value, which has to be escaped after unscrambling, and a key whose
    // line break would split its entry over two lines.
    store->SetString("LVL", "City\x1b]0;owned\x07\x1b[2J");
    store->SetString(game::Scramble("CarName"), game::Scramble("Truck\x1b[31m"));
    store->SetInt("plain\nkey", 1);
  }
  const GameRun run = Kamion("--prefs-dump --prefs " + path.string());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << "an escape sequence reached the terminal";
  EXPECT_EQ(run.out.find('\x07'), std::string::npos);
  // Each control byte becomes \x and two capital hex digits, so the line break in the key below
  // comes out as \x0A, while the rest of the text stays readable.
  EXPECT_NE(run.out.find("text LVL = City\\x1B]0;owned\\x07\\x1B[2J\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("scrambled CarName = Truck\\x1B[31m\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("int plain\\x0Akey = 1\n"), std::string::npos) << run.out;
}

TEST_F(SaveStoreGameTest, AFrameTimeBeyondTheEnginesLongestFrameIsRefused) {
  const GameRun run = Kamion("--headless --frame-time 0.5 --prefs " + (dir_ / "prefs.db").string());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("at most 0.25"), std::string::npos) << run.err;
  // The refusal must come before the store is opened, so no file may appear.
  EXPECT_FALSE(fs::exists(dir_ / "prefs.db"));
}

}  // namespace
