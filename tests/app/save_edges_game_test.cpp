// The real game meeting what a player or a packager may hand it: a save from a newer
// version, a --prefs that is not a file, options out of their range, a save folder it
// cannot enter (played as an unprivileged user: root enters any folder).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/pref_store.h"
#include "game/save/save_notice.h"
#include "game/save/scramble.h"
#include "test_dir.h"

// These tests run the built game through a shell, in directories made for each test, and judge it
// from outside by its exit status, its output and what is left on disk. A test prepares files and
// a script, the fixture turns arguments into a command line, and the captured result comes back as
// a GameRun. Most runs are waited for in one call. The shut-folder tests start the game in the
// background instead, because they must change permissions while it plays, and two FIFOs keep both
// sides in step.
extern char** environ;

namespace {
namespace fs = std::filesystem;
using engine::SaveProblemKind;

// A file that cannot be opened gives an empty string, not an error. Binary mode keeps the bytes
// exact, which the comparisons of whole save files rely on.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Listing(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  // A directory is listed in no set order, so two listings of the same folder compare equal only
  // once sorted.
  std::sort(names.begin(), names.end());
  return names;
}

// The expected wording comes from the game's own code, so rewording a notice does not break the
// scripts that look for it.
std::string Told(SaveProblemKind kind) { return game::SaveNotice::StoppedText(kind); }

// A save of some play: 9,100 coins, the help read.
void MakeSave(const fs::path& path) {
  auto store = engine::PrefStore::Open(path);
  // These entries are scrambled in both key and value, while Help below is stored plain. A test
  // that looks one up must scramble the key too.
  for (const char* key : {"FIRST_11212", "FRI", "DRT"}) store->SetString(game::Scramble(key), game::Scramble("A"));
  store->SetString(game::Scramble("REKT"), game::Scramble("9100"));
  store->SetString(game::Scramble("Fuel"), game::Scramble("100"));
  store->SetString(game::Scramble("CarName"), game::Scramble("LJHEFJWFJWBF"));
  store->SetInt("Help", 1);
}

struct GameRun {
  int status = -1;
  std::string out, err;
};

// The game started in the background, as `user` when one is given.
class GameProcess {
 public:
  // The shell runs the command with the test's own environment. A failed spawn leaves pid_ at -1,
  // which the other methods treat as a game already ended, so nothing waits on a process that
  // never was.
  GameProcess(const std::string& command) {
    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    if (posix_spawn(&pid_, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = -1;
  }
  ~GameProcess() {
    // Once the process has been reaped its number may belong to another, so the kill is only for
    // one not yet waited for. The Wait after it collects the killed child.
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGKILL);
      Wait();
    }
  }
  bool Ended() {
    // This check may itself reap the child. The status then stays in raw_ and ended_ is set, so a
    // later Wait returns the exit code without calling waitpid a second time.
    if (!ended_ && pid_ > 0 && ::waitpid(pid_, &raw_, WNOHANG) == pid_) ended_ = true;
    return ended_ || pid_ <= 0;
  }
  int Wait() {
    if (!ended_ && pid_ > 0 && ::waitpid(pid_, &raw_, 0) == pid_) ended_ = true;
    // A process ended by a signal has no exit code and gives -1, as does one that never started.
    return ended_ && WIFEXITED(raw_) ? WEXITSTATUS(raw_) : -1;
  }
  // Reads the scene dump the game's script writes into the FIFO `fifo` until the game
  // closes it: the game has reached that line. False when the game ends first.
  bool Reached(const fs::path& fifo) {
    // Without O_NONBLOCK this open would itself block until the game opened the FIFO for writing,
    // and a game that died early would hang the test.
    const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    std::size_t got = 0;
    const auto start = std::chrono::steady_clock::now();
    bool reached = false;
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
      char buffer[65536];
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n > 0) {
        got += static_cast<std::size_t>(n);
        continue;
      }
      // On a FIFO, a read of 0 bytes means that no writer has it open, which is also so before the
      // game gets there. Only after some bytes have come does 0 mean written and closed. While a
      // writer is connected but silent, the read gives -1 and the loop polls on.
      if (n == 0 && got > 0) {  // written and closed
        reached = true;
        break;
      }
      if (Ended()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ::close(fd);
    return reached;
  }

 private:
  pid_t pid_ = -1;
  int raw_ = 0;
  bool ended_ = false;
};

class SaveEdgesGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing_support::FreshTestDir("kamion-edges-game");
  }
  void TearDown() override {
    std::error_code ec;
    // A test can leave its save folder with mode 0, which would stop an ordinary user from
    // removing it. Each folder gets its owner rights back as it is visited, before the iterator
    // steps into it. Errors go to ec so that cleaning up never throws.
    for (const auto& entry : fs::recursive_directory_iterator(dir_, fs::directory_options::skip_permission_denied, ec)) {
      if (entry.is_directory(ec)) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(dir_, ec);
  }

  // The command that runs the game with `args`, its output kept under dir_.
  std::string Command(const std::string& args, const std::string& asUser = "") const {
    // A loop that never ends must fail the test, not hang it.
    return asUser + "timeout 60 " + std::string(KAMION_BINARY) + " " + args + " >" + (dir_ / "stdout").string() +
           " 2>" + (dir_ / "stderr").string();
  }
  GameRun Kamion(const std::string& args, const std::string& asUser = "") {
    GameRun run;
    const int raw = std::system(Command(args, asUser).c_str());
    // std::system returns a wait status, not an exit code: a game that exits with 2 gives 512 on
    // Linux until it is unpacked here.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    Outputs(run);
    return run;
  }
  void Outputs(GameRun& run) const {
    run.out = ReadAll(dir_ / "stdout");
    run.err = ReadAll(dir_ / "stderr");
  }
  fs::path Script(const std::string& text, const std::string& name = "play.kms") {
    const fs::path path = dir_ / name;
    std::ofstream(path) << text;
    return path;
  }

  fs::path dir_;
};

TEST_F(SaveEdgesGameTest, ASaveFromANewerVersionIsKeptAndTheGamePlaysOnUnsavedSayingWhy) {
  // The test never makes this folder itself. Opening the store in MakeSave has to create it, or
  // Listing below would throw.
  const fs::path folder = dir_ / "kamion";
  const fs::path path = folder / "prefs.db";
  MakeSave(path);
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Raising the version number through SQLite leaves the entries as they were, so the number
    // alone makes the save count as newer.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version=2", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  // Taken after the database is closed, so the bytes and the listing show the folder exactly as
  // the game will find it.
  const std::string saved = ReadAll(path);
  const auto listing = Listing(folder);
  // The coins tell whether the save was loaded: it holds 9,100, while a game that starts without
  // it shows 2,000. The badge is checked again in the city because it must outlast a change of
  // scene.
  const fs::path script = Script(
      "frames 1\n"
      "expect active SaveNoticePanel true\n"
      "expect text SaveNoticeLabel \"" + Told(SaveProblemKind::Newer) + "\"\n"
      "wait 2.5\n"
      "expect scene NewGarageScene\n"
      "expect text SaveNoticeLabel \"" + Told(SaveProblemKind::Newer) + "\"\n"
      "expect active NotSavingBadge true\n"
      "expect text TXT \"2,000\"\n"
      "tap OK\n"
      "tap StartBTN\n"
      "tap FreeDriveBTN\n"
      "wait 3\n"
      "expect scene CityLevel\n"
      "expect active NotSavingBadge true\n");
  const GameRun run = Kamion("--headless --prefs " + path.string() + " --script " + script.string());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("newer version"), std::string::npos) << run.err;
  // Compared inside EXPECT_TRUE so that a failure prints the message and not two binary databases.
  EXPECT_TRUE(ReadAll(path) == saved) << "the newer save was changed";
  EXPECT_EQ(Listing(folder), listing) << "nothing is moved aside or left beside it";
}

TEST_F(SaveEdgesGameTest, APrefsPathThatIsNotAFileIsRefusedAndLeftWhereItIs) {
  struct Case {
    const char* name;
    const char* told;
    void (*make)(const fs::path&);
  };
  const Case cases[] = {
      {"folder", "is a folder, not a save file",
       [](const fs::path& p) {
         fs::create_directories(p);
         std::ofstream(p / "holiday.jpg") << "the player's own";
       }},
      {"empty-folder", "is a folder, not a save file", [](const fs::path& p) { fs::create_directories(p); }},
      {"fifo", "is a FIFO, not a save file", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"device-link", "is a symlink to a device, not a save file",
       [](const fs::path& p) { fs::create_symlink("/dev/null", p); }},
  };
  for (const Case& c : cases) {
    // The refusal has to come before any of the three ways of using the path: opening it, starting
    // it afresh or dumping it.
    for (const char* extra : {"", " --fresh-prefs", " --prefs-dump"}) {
      SCOPED_TRACE(std::string(c.name) + extra);
      const fs::path folder = dir_ / c.name;
      // Each option starts from a newly made case, so one run's damage cannot hide in the next.
      // For the device link, remove_all takes away the link and leaves /dev/null alone.
      fs::remove_all(folder);
      fs::create_directories(folder);
      const fs::path path = folder / "prefs.db";
      c.make(path);
      const auto listing = Listing(folder);
      const GameRun run = Kamion("--headless --prefs " + path.string() + extra);
      EXPECT_EQ(run.status, 2) << run.err;
      EXPECT_NE(run.err.find("--prefs " + path.string() + " " + c.told + "; it is left as it is"), std::string::npos)
          << run.err;
      EXPECT_EQ(Listing(folder), listing);
      // symlink_status looks at the link itself. Plain exists(path) would follow it to /dev/null
      // and say nothing about whether the link survived.
      EXPECT_TRUE(fs::exists(fs::symlink_status(path)));
      if (fs::is_directory(fs::symlink_status(path))) {
        // The first case holds holiday.jpg and must still count 1 entry; the empty folder must
        // still count 0.
        EXPECT_EQ(Listing(path).size(), std::string(c.name) == "folder" ? 1u : 0u);
      }
    }
  }
}

TEST_F(SaveEdgesGameTest, AnOptionOutOfItsRangeIsRefusedNamingTheRange) {
  const std::string prefs = "--prefs " + (dir_ / "prefs.db").string();
  fs::create_directories(dir_ / "scripts");
  // The values sit just outside the limits or defeat a simple check: 0.0009 is below 0.001,
  // 18446744073709551616 is one more than 64 bits hold, and nan compares false with both ends of a
  // range. The '' reaches the game as an empty argument because the shell removes the quotes.
  const struct {
    std::string args;
    std::string told;
  } cases[] = {
      {"--frame-time 1e-10 " + prefs, "--frame-time takes seconds from 0.001 to at most 0.25"},
      {"--frame-time 1e-300 " + prefs, "--frame-time takes seconds from 0.001 to at most 0.25"},
      {"--frame-time 0.0009 " + prefs, "--frame-time takes seconds from 0.001 to at most 0.25"},
      {"--frame-time nan " + prefs, "--frame-time takes seconds from 0.001 to at most 0.25"},
      {"--frame-time 0.5 " + prefs, "--frame-time takes seconds from 0.001 to at most 0.25"},
      {"--seed -1 " + prefs, "--seed takes a whole number from 0 to 18446744073709551615"},
      {"--seed 18446744073709551616 " + prefs, "--seed takes a whole number from 0 to 18446744073709551615"},
      {"--prefs ''", "--prefs takes a path, not an empty text"},
      {"--script '' " + prefs, "--script takes a path, not an empty text"},
      {"--record '' " + prefs, "--record takes a path, not an empty text"},
      {"--replay '' " + prefs, "--replay takes a path, not an empty text"},
      {"--script " + (dir_ / "scripts").string() + " " + prefs, "is a folder, not a script"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const GameRun run = Kamion("--headless " + c.args);
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find(c.told), std::string::npos) << run.err;
    // No store on disk shows that the option was refused before the save was opened.
    EXPECT_FALSE(fs::exists(dir_ / "prefs.db")) << "the game started";
  }
  // The range's ends are taken.
  const fs::path quit = Script("quit\n");
  for (const char* frame : {"0.001", "0.25"}) {
    EXPECT_EQ(Kamion(std::string("--headless --frame-time ") + frame + " " + prefs + " --script " + quit.string()).status, 0)
        << frame;
  }
}

TEST_F(SaveEdgesGameTest, AScriptWaitThatWouldOverflowTheFrameCountIsRefused) {
  // 1e300 is a valid double, but no integer frame count can hold it. These lines fail as script
  // errors, with status 1 and a line number, where a bad option gives status 2.
  for (const char* line : {"wait 1e300", "frames 1e300", "wait -1", "wait nan"}) {
    SCOPED_TRACE(line);
    const fs::path script = Script(std::string(line) + "\n");
    const GameRun run = Kamion("--headless --prefs " + (dir_ / "prefs.db").string() + " --script " + script.string());
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("line 1: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(" from 0 to "), std::string::npos) << run.err;
  }
}

// -- a save folder the game cannot enter --------------------------------------------

// Runs the game as "nobody" where the test runs as root (who enters every folder);
// otherwise as the test's own user. Empty when neither can be done here.
std::optional<std::string> UnprivilegedPrefix(uid_t& uid, gid_t& gid) {
  // An ordinary user is already kept out by a folder's mode, so the command needs no prefix. The
  // empty string returned here means "run as you are" and differs from nullopt, which makes the
  // fixture skip.
  if (::geteuid() != 0) {
    uid = ::geteuid();
    gid = ::getegid();
    return "";
  }
  const passwd* nobody = ::getpwnam("nobody");
  if (!nobody || nobody->pw_uid == 0) return std::nullopt;
  uid = nobody->pw_uid;
  gid = nobody->pw_gid;
  // Root's supplementary groups are dropped as well, or the game would keep the access they give.
  const std::string prefix = "setpriv --reuid=" + std::to_string(uid) + " --regid=" + std::to_string(gid) +
                             " --clear-groups -- ";
  // The trial run checks two things at once: that setpriv can switch to this user, and that this
  // user can reach and execute the game's binary.
  const std::string probe = prefix + "test -x " + std::string(KAMION_BINARY) + " 2>/dev/null";
  if (std::system(probe.c_str()) != 0) return std::nullopt;
  return prefix;
}

// Adds a player's home with a save folder that can be shut and reopened during a run. A test first
// puts its save and script in place, then calls PlayShutThenOpened, which hands the files over,
// shuts the folder and only then starts the game.
class UnenterableFolderTest : public SaveEdgesGameTest {
 protected:
  void SetUp() override {
    SaveEdgesGameTest::SetUp();
    auto prefix = UnprivilegedPrefix(uid_, gid_);
    // GTEST_SKIP returns from SetUp, so the folders and FIFOs below are not made. The test body
    // does not run either, but TearDown does.
    if (!prefix) GTEST_SKIP() << "no unprivileged user to play as (needs setpriv and the user nobody)";
    asUser_ = *prefix;
    // The player's folder, theirs; the save folder inside it.
    play_ = dir_ / "home";
    save_ = play_ / "save";
    fs::create_directories(save_);
    // The FIFOs lie beside the save folder, not in it, so the game can reach them while the save
    // folder is shut.
    for (const char* fifo : {"ready", "go"}) ASSERT_EQ(::mkfifo((play_ / fifo).c_str(), 0600), 0);
  }
  // Hands everything under the player's folder to the player.
  void GiveToPlayer() {
    ASSERT_EQ(::chown(dir_.c_str(), uid_, gid_), 0);
    for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
      ASSERT_EQ(::lchown(entry.path().c_str(), uid_, gid_), 0) << entry.path();
    }
  }
  // Plays `script` with the save folder shut; the script's "dump ready" and "dump go"
  // lines mark where access comes back.
  GameRun PlayShutThenOpened(const fs::path& script) {
    GiveToPlayer();
    // Mode 0 shuts out the owner too, unless that is root. It is set before the game starts, so
    // the first attempt to open the store already fails.
    EXPECT_EQ(::chmod(save_.c_str(), 0), 0);
    GameProcess game(Command("--headless --seed 7 --prefs " + (save_ / "prefs.db").string() + " --script " +
                             script.string(), asUser_));
    const bool reached = game.Reached(play_ / "ready");
    EXPECT_TRUE(reached) << "the game ended before access came back";
    // The order matters: "ready" has been read to its end, and "go" is not opened until the folder
    // is open again. A game that opens "go" for writing in the ordinary way waits there for a
    // reader, so the script's later lines run with access restored.
    EXPECT_EQ(::chmod(save_.c_str(), 0700), 0);
    if (reached) {
      EXPECT_TRUE(game.Reached(play_ / "go"));
    }
    GameRun run;
    // The output files are read only after the game has exited, when they are complete.
    run.status = game.Wait();
    Outputs(run);
    return run;
  }
  std::string HandOver() const {
    return "dump " + (play_ / "ready").string() + "\n" + "dump " + (play_ / "go").string() + "\n";
  }

  uid_t uid_ = 0;
  gid_t gid_ = 0;
  std::string asUser_;
  fs::path play_, save_;
};

TEST_F(UnenterableFolderTest, HoldingNoSaveTheProgressIsWrittenOnceAccessReturns) {
  // Probe is set before the hand-over, while nothing can be written. Finding it on disk afterwards
  // proves that values held in memory were written too, not just later changes.
  const fs::path script = Script(
      "frames 1\n"
      "expect active SaveNoticePanel true\n"
      "expect text SaveNoticeLabel \"" + Told(SaveProblemKind::Unreadable) + "\"\n"
      "wait 2.5\n"
      "expect scene NewGarageScene\n"
      "expect active NotSavingBadge true\n"
      "tap OK\n"
      "set pref int Probe 5\n" +
      HandOver() +
      "tap StartBTN\n"
      "tap FreeDriveBTN\n"
      "wait 3\n"
      "expect scene CityLevel\n"
      "expect text SaveNoticeLabel \"" + game::SaveNotice::ResumedText() + "\"\n"
      "expect active NotSavingBadge false\n");
  const GameRun run = PlayShutThenOpened(script);
  EXPECT_EQ(run.status, 0) << run.err;
  const fs::path path = save_ / "prefs.db";
  struct stat st{};
  ASSERT_EQ(::stat(path.c_str(), &st), 0) << "nothing was written";
  EXPECT_EQ(st.st_uid, uid_);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const auto reading = engine::PrefStore::Read(path);
  ASSERT_EQ(reading.verdict, engine::FileVerdict::Healthy) << reading.problem;
  // Gives a pointer into reading.entries, or null when the key is absent, hence the ASSERT before
  // each value is used.
  auto entry = [&](const std::string& key) -> const engine::PrefEntry* {
    for (const auto& e : reading.entries)
      if (e.key == key) return &e;
    return nullptr;
  };
  ASSERT_TRUE(entry("Probe"));
  EXPECT_EQ(std::get<int32_t>(entry("Probe")->value), 5);
  ASSERT_TRUE(entry("Help"));
  ASSERT_TRUE(entry(game::Scramble("REKT")));
  EXPECT_EQ(std::get<std::string>(entry(game::Scramble("REKT"))->value), game::Scramble("2000"));
}

TEST_F(UnenterableFolderTest, HoldingASaveItIsNeverOverwrittenAndTheRestartContinuesIt) {
  const fs::path path = save_ / "prefs.db";
  MakeSave(path);
  const std::string saved = ReadAll(path);
  // The script expects 2000 coins although the file holds 9100: the game could not read the save
  // and began without it. Writing those values once access returns would destroy the player's
  // progress, so here saving must stay off, even after a return to the garage.
  const fs::path script = Script(
      "frames 1\n"
      "expect text SaveNoticeLabel \"" + Told(SaveProblemKind::Unreadable) + "\"\n"
      "expect pref scrambled REKT 2000\n"
      "wait 2.5\n"
      "expect scene NewGarageScene\n"
      "tap OK\n"
      "set pref int Probe 5\n" +
      HandOver() +
      "tap StartBTN\n"
      "tap FreeDriveBTN\n"
      "wait 3\n"
      "expect scene CityLevel\n"
      "expect text SaveNoticeLabel \"" + Told(SaveProblemKind::NotLoaded) + "\"\n"
      "expect active NotSavingBadge true\n"
      "tap GarageBTN\n"
      "wait 3\n"
      "expect scene NewGarageScene\n"
      "expect active NotSavingBadge true\n");
  const GameRun run = PlayShutThenOpened(script);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(ReadAll(path) == saved) << "the save was written by a game that did not start from it";

  // The restart the banner asked for continues the save.
  const fs::path again = Script(
      "wait 2.5\n"
      "expect scene NewGarageScene\n"
      "expect text TXT \"9,100\"\n"
      "expect pref int Probe 0\n"
      "expect active NotSavingBadge false\n",
      "again.kms");
  // The new script was written by the test's user after the first hand-over, so ownership is
  // passed on again.
  GiveToPlayer();
  const GameRun restart = Kamion("--headless --seed 7 --prefs " + path.string() + " --script " + again.string(), asUser_);
  EXPECT_EQ(restart.status, 0) << restart.err;
}

}  // namespace
