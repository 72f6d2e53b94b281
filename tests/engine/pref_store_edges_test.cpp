// What a player or a packager may point the store at that is not damage: a save from a
// newer version of the game, a path that is not a file at all, a save that could not be
// read at the start, the files an older build left readable by others. None of these
// is moved, erased or written over.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/log.h"
#include "engine/pref_store.h"
#include "test_vfs.h"
#include "test_dir.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using testing_vfs::Op;
using testing_vfs::TestVfs;

// Binary mode keeps the bytes as they are on disk, so a copy taken before a session can be
// compared with one taken after it. A file that cannot be opened gives an empty string, not an
// error.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Reaches the save through plain SQLite, past the store, to put it in a state the store would not
// make itself. The ASSERT returns from this helper only; the calling test goes on.
void ExecSql(const fs::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Uses lstat, so a symlink is judged itself and not its target. The mask drops the file type and
// keeps the permission, setuid, setgid and sticky bits. A path that cannot be examined gives 0,
// which fails a check against 0600.
unsigned ModeOf(const fs::path& path) {
  struct stat st{};
  if (::lstat(path.c_str(), &st) != 0) return 0;
  return st.st_mode & 07777;
}

// Everything in a folder but the files the store itself keeps beside its save.
std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  // directory_iterator gives entries in no fixed order, so two lists of an unchanged folder
  // compare equal only once sorted.
  std::sort(names.begin(), names.end());
  return names;
}

// Drops log messages for as long as it lives, then hands the earlier sink back, so tests that
// expect problems neither clutter the output nor leave the sink changed for the next test.
class QuietLog {
 public:
  QuietLog() { previous_ = SetLogSink([](LogLevel, const std::string&) {}); }
  ~QuietLog() { SetLogSink(std::move(previous_)); }

 private:
  LogSink previous_;
};

class PrefStoreEdgesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing_support::FreshTestDir("kamion-edges");
    path_ = dir_ / "prefs.db";
  }
  void TearDown() override { fs::remove_all(dir_); }

  void MakeSave() {
    // There is no Sync here: the store leaving scope must put both values in the file, and a later
    // test reads coins back as 9100.
    auto store = PrefStore::Open(path_);
    store->SetString("coins", "9100");
    store->SetInt("level", 6);
  }

  fs::path dir_;
  fs::path path_;
  QuietLog quiet_;
};

TEST_F(PrefStoreEdgesTest, ASaveFromANewerVersionIsKeptInPlaceAndNeverWritten) {
  MakeSave();
  // Only the version number changes; the table and its rows stay as the store wrote them. The last
  // test of this file opens a save of version 1 without a problem, so 2 is one step too new.
  ExecSql(path_, "PRAGMA user_version=2");
  // Both records are taken after the version change, so the change is not mistaken for a write by
  // the store.
  const std::string saved = ReadBytes(path_);
  const auto before = Names(dir_);
  {
    auto store = PrefStore::Open(path_);
    ASSERT_TRUE(store->integrityOk()) << "a newer save is not damage: " << store->integrityMessage();
    ASSERT_TRUE(store->saveProblem());
    EXPECT_EQ(store->saveProblem()->kind, SaveProblemKind::Newer) << store->saveProblem()->detail;
    EXPECT_NE(store->saveProblem()->detail.find("newer version"), std::string::npos);
    EXPECT_EQ(store->TakeSaveNews(), SaveNews::Stopped);
    EXPECT_TRUE(store->Entries().empty());
    // The session plays on from a first start, across scene changes.
    store->SetString("coins", "2000");
    // These are five seconds of play (300 / 60), with a Sync at frames 100, 200 and 300. Each
    // frame end and each Sync is a chance for the store to write wrongly.
    for (int frame = 1; frame <= 300; ++frame) {
      store->SetInt("frame", frame);
      store->EndFrame(frame / 60.0);
      if (frame % 100 == 0) store->Sync();
    }
    EXPECT_EQ(store->saveProblem()->kind, SaveProblemKind::Newer);
  }
  // Checked after the store is gone, so its closing is covered too. EXPECT_TRUE keeps a failure
  // from printing two whole database files.
  EXPECT_TRUE(ReadBytes(path_) == saved) << "the newer save was written to";
  EXPECT_EQ(Names(dir_), before) << "something was moved aside or left beside the save";
  const auto reading = PrefStore::Read(path_);
  // The verdict must be Unreadable: the reader, like the store, keeps a newer version apart from
  // damage.
  EXPECT_EQ(reading.verdict, FileVerdict::Unreadable);
  EXPECT_NE(reading.problem.find("newer version"), std::string::npos) << reading.problem;
}

TEST_F(PrefStoreEdgesTest, APathThatIsNotAFileIsLeftWhereItIsAndNeverWritten) {
  struct Case {
    const char* name;
    void (*make)(const fs::path&);
  };
  const Case cases[] = {
      {"a folder",
       [](const fs::path& p) {
         fs::create_directories(p);
         std::ofstream(p / "photo.jpg") << "the player's own";
       }},
      {"an empty folder", [](const fs::path& p) { fs::create_directories(p); }},
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"a symlink to a device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has a folder of its own, so the list of names shows only what that case made and
    // what the store might add.
    const fs::path folder = dir_ / c.name;
    fs::create_directories(folder);
    const fs::path path = folder / "prefs.db";
    c.make(path);
    const auto before = Names(folder);
    // symlink_status does not follow links, so replacing the symlink with a plain file would show
    // as a changed type.
    const auto type = fs::symlink_status(path).type();
    {
      auto store = PrefStore::Open(path);
      ASSERT_TRUE(store->integrityOk()) << "not a file is not a damaged file: " << store->integrityMessage();
      ASSERT_TRUE(store->saveProblem());
      EXPECT_NE(store->saveProblem()->detail.find("not a file"), std::string::npos) << store->saveProblem()->detail;
      // A changed value, a frame end and a Sync give the store its usual occasions to write, and
      // the problem must outlast them all.
      store->SetInt("level", 1);
      store->EndFrame(0);
      store->Sync();
      EXPECT_TRUE(store->saveProblem());
    }
    RemoveStoreFiles(path);  // a new game asked for on top of it
    EXPECT_EQ(Names(folder), before);
    EXPECT_EQ(fs::symlink_status(path).type(), type);
    // For the two folder cases the inside counts as well: photo.jpg must still be the one entry of
    // the first, and the second must still have none.
    if (fs::is_directory(fs::symlink_status(path))) {
      EXPECT_EQ(Names(path).size(), std::string(c.name) == "a folder" ? 1u : 0u);
    }
    EXPECT_NE(PrefStore::Read(path).problem.find("not a file"), std::string::npos);
  }
}

TEST_F(PrefStoreEdgesTest, ASaveUnseenAtTheStartThatTurnsOutMissingGetsThisSession) {
  MakeSave();
  TestVfs vfs;
  // Refusing both kinds of opening means the store can neither load the save nor learn what it
  // holds. Returning SQLITE_OK lets an operation through.
  vfs.Refuse([](Op op, const std::string&, int64_t) {
    return op == Op::OpenForReading || op == Op::OpenForWriting ? SQLITE_CANTOPEN : SQLITE_OK;
  });
  auto store = PrefStore::Open(path_);
  ASSERT_TRUE(store->saveProblem());
  EXPECT_EQ(store->TakeSaveNews(), SaveNews::Stopped);
  store->SetString("coins", "2000");
  store->SetInt("probe", 5);
  store->Sync();
  // The player clears the folder out while the game plays; the device works again.
  RemoveStoreFiles(path_);
  vfs.Allow();
  // The change made now and the coins set during the fault must both arrive, so the Sync below has
  // to write the whole session and not just the latest change.
  store->SetInt("probe", 6);
  store->Sync();
  EXPECT_FALSE(store->saveProblem()) << store->saveProblem()->detail;
  EXPECT_EQ(store->TakeSaveNews(), SaveNews::Resumed);
  store.reset();
  auto reopened = PrefStore::Open(path_);
  EXPECT_EQ(reopened->GetInt("probe"), 6);
  EXPECT_EQ(reopened->GetString("coins"), "2000");
  // The old save had level 6. A missing key reads as 0, so 0 proves that nothing of the old save
  // came back.
  EXPECT_EQ(reopened->GetInt("level"), 0) << "the old save was gone; only this session is in it";
}

TEST_F(PrefStoreEdgesTest, ASaveUnseenAtTheStartIsNeverWrittenAndAsksForARestartOnceSeen) {
  MakeSave();
  const std::string saved = ReadBytes(path_);
  TestVfs vfs;
  vfs.Refuse([](Op op, const std::string&, int64_t) {
    return op == Op::OpenForReading || op == Op::OpenForWriting ? SQLITE_CANTOPEN : SQLITE_OK;
  });
  {
    auto store = PrefStore::Open(path_);
    ASSERT_TRUE(store->saveProblem());
    EXPECT_EQ(store->TakeSaveNews(), SaveNews::Stopped);
    store->SetString("coins", "2000");
    vfs.Allow();
    // Unlike in the test above, the save is still there when opening works again. Memory holds
    // coins 2000 from a first start and the file holds 9100, so writing now would lose the
    // player's progress.
    store->Sync();
    ASSERT_TRUE(store->saveProblem());
    EXPECT_EQ(store->saveProblem()->kind, SaveProblemKind::NotLoaded);
    // The first Stopped was already taken, so this is a second piece of news, brought by the
    // problem becoming NotLoaded. The three Syncs below must not raise it again.
    EXPECT_EQ(store->TakeSaveNews(), SaveNews::Stopped) << "the player is told to restart";
    for (int i = 0; i < 3; ++i) store->Sync();
    EXPECT_EQ(store->saveProblem()->kind, SaveProblemKind::NotLoaded);
    EXPECT_EQ(store->TakeSaveNews(), SaveNews::None) << "and told once";
  }
  EXPECT_TRUE(ReadBytes(path_) == saved);
  EXPECT_EQ(PrefStore::Open(path_)->GetString("coins"), "9100") << "the restart continues the save";
}

TEST_F(PrefStoreEdgesTest, FilesAnOlderBuildLeftOpenToOthersBecomeThePlayersAlone) {
  // The store's own folder holds nothing else and becomes 0700; a folder the player
  // shares with other files keeps its mode.
  for (const bool sharedFolder : {false, true}) {
    SCOPED_TRACE(sharedFolder ? "a folder shared with other files" : "the store's own folder");
    const fs::path folder = dir_ / (sharedFolder ? "shared" : "kamion");
    const fs::path path = folder / "prefs.db";
    fs::create_directories(folder);
    if (sharedFolder) {
      std::ofstream(folder / "notes.txt") << "the player's own";
      // The mode is set outright because the umask would otherwise decide what a new file gets,
      // and the check below needs exactly 0644.
      ASSERT_EQ(::chmod((folder / "notes.txt").c_str(), 0644), 0);
    }
    // What an older build left, open in another process: a store in WAL mode with its
    // -wal and -shm beside it, all readable by others.
    sqlite3* older = nullptr;
    // This connection stays open through the checks. SQLite removes the -wal and -shm files when
    // the last connection closes, and then there would be no modes to compare.
    ASSERT_EQ(sqlite3_open(path.c_str(), &older), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(older,
                           "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER "
                           "NOT NULL, ival INTEGER, fval REAL, tval TEXT); INSERT INTO prefs VALUES('level', 0, 2, NULL, "
                           "NULL); PRAGMA user_version=1",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The empty suffix stands for the database itself. chmod fails on a missing file, so this also
    // proves that all three exist before the store opens.
    for (const std::string suffix : {"", "-wal", "-shm"}) {
      ASSERT_EQ(::chmod((path.string() + suffix).c_str(), 0644), 0) << suffix;
    }
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    {
      auto store = PrefStore::Open(path);
      EXPECT_FALSE(store->saveProblem());
      EXPECT_EQ(store->GetInt("level"), 2);
      for (const std::string suffix : {"", "-wal", "-shm"}) EXPECT_EQ(ModeOf(path.string() + suffix), 0600u) << suffix;
      EXPECT_EQ(ModeOf(folder), sharedFolder ? 0755u : 0700u);
      if (sharedFolder) {
        EXPECT_EQ(ModeOf(folder / "notes.txt"), 0644u) << "only the store's files change";
      }
    }
    // Closed only after the store and the mode checks are done, for the reason given where it was
    // opened.
    sqlite3_close(older);
  }
}

}  // namespace
}  // namespace engine
