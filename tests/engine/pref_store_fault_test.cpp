// A phone meets faults that are not damage: a full device, a read-only folder, a
// failing disk, a file it cannot open. The save must survive each one untouched, the
// session must go on with its progress in memory, the player must hear of it once, and
// everything must reach the file once writing works again.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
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

// Reads through the ordinary file system and not through TestVfs, so it shows what is on disk even
// while a fault is refusing the store. A file that cannot be opened gives an empty string.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Takes the place of the log sink and counts the messages of level Error. The sink holds a pointer
// to this object, so the destructor must put the earlier sink back before the counter goes.
class CountingLog {
 public:
  CountingLog() {
    previous_ = SetLogSink([this](LogLevel level, const std::string&) { errors_ += level == LogLevel::Error; });
  }
  ~CountingLog() { SetLogSink(std::move(previous_)); }
  int errors() const { return errors_; }

 private:
  LogSink previous_;
  int errors_ = 0;
};

class PrefStoreFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing_support::FreshTestDir("kamion-fault");
    path_ = dir_ / "prefs.db";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A save of some hours of play, closed cleanly.
  void MakeSave() {
    auto store = PrefStore::Open(path_);
    store->SetString("coins", "2750");
    store->SetInt("level", 3);
    // The keys run from owned.0 to owned.59, each holding its own number. The last one is read
    // back after a fault to show that entries the session never touched survived.
    for (int i = 0; i < 60; ++i) store->SetInt("owned." + std::to_string(i), i);
    store->Sync();
  }

  fs::path dir_;
  fs::path path_;
};

// One fault: the name shown when a check fails, the call that starts it on a TestVfs, and the kind
// of problem the store must report for it.
struct Fault {
  const char* name;
  std::function<void(TestVfs&)> start;
  SaveProblemKind kind;
};

// Two tests run through this table, one starting each fault before the store opens and one in the
// middle of a session. Different causes may share a kind: a full device and a shared-memory file
// that cannot grow both count as Full.
const Fault kFaults[] = {
    {"device full",
     [](TestVfs& vfs) {
       vfs.Refuse([](Op op, const std::string&, int64_t) {
         if (op == Op::Write) return SQLITE_FULL;
         if (op == Op::GrowShm) return SQLITE_IOERR_SHMSIZE;
         return SQLITE_OK;
       });
     },
     SaveProblemKind::Full},
    {"too little space for the shared-memory file",
     [](TestVfs& vfs) {
       // Ordinary writes still succeed here, so the store has to recognise a lack of space from
       // the shared-memory error alone.
       vfs.Refuse([](Op op, const std::string&, int64_t) { return op == Op::GrowShm ? SQLITE_IOERR_SHMSIZE : SQLITE_OK; });
     },
     SaveProblemKind::Full},
    {"read-only folder and file", [](TestVfs& vfs) { vfs.set_readOnlyFiles(true); }, SaveProblemKind::ReadOnly},
    {"file cannot be opened for writing",
     [](TestVfs& vfs) {
       // Opening for reading is still allowed, so the save can be loaded although it cannot be
       // written. Refusing both is a different case, tested further down.
       vfs.Refuse([](Op op, const std::string&, int64_t) { return op == Op::OpenForWriting ? SQLITE_CANTOPEN : SQLITE_OK; });
     },
     SaveProblemKind::ReadOnly},
    {"disk reports write errors",
     [](TestVfs& vfs) {
       vfs.Refuse([](Op op, const std::string&, int64_t) {
         if (op == Op::Write) return SQLITE_IOERR_WRITE;
         if (op == Op::Sync) return SQLITE_IOERR_FSYNC;
         return SQLITE_OK;
       });
     },
     SaveProblemKind::Failing},
};

// Clears both switches because a fault uses one or the other; the caller need not know which was
// set.
void LiftFault(TestVfs& vfs) {
  vfs.Allow();
  vfs.set_readOnlyFiles(false);
}

TEST_F(PrefStoreFaultTest, AFaultAtStartKeepsTheSaveAndTheSessionThenSavesWhenItLifts) {
  for (const Fault& fault : kFaults) {
    SCOPED_TRACE(fault.name);
    RemoveStoreFiles(path_);
    MakeSave();
    const std::string saved = ReadBytes(path_);
    {
      TestVfs vfs;
      // The fault is in force before Open, so even the first look at the file has to cope with it.
      fault.start(vfs);
      // Made before the store and so destroyed after it, which keeps the store's closing messages
      // out of the ordinary log.
      CountingLog log;
      auto store = PrefStore::Open(path_);
      ASSERT_TRUE(store->integrityOk()) << store->integrityMessage();
      EXPECT_EQ(store->GetString("coins"), "2750") << "the save was not loaded";
      EXPECT_EQ(store->GetInt("level"), 3);
      // Some faults show when the store opens, the others at its first write.
      store->SetInt("level", 4);
      // The first frame end must be enough for each fault in the table to show, whether it came up
      // at opening or at this write.
      store->EndFrame(0);
      ASSERT_TRUE(store->saveProblem());
      EXPECT_EQ(store->saveProblem()->kind, fault.kind) << store->saveProblem()->detail;
      EXPECT_EQ(store->TakeSaveNews(), SaveNews::Stopped);

      // The session plays on: frames, a scene change, more frames.
      store->SetString("coins", "3100");
      for (int frame = 1; frame <= 200; ++frame) {
        store->SetFloat("music", static_cast<float>(frame));
        store->EndFrame(frame / 60.0);
      }
      // A Sync tries again while the fault lasts. It must fail without losing the changes, raising
      // fresh news or adding an error for each try.
      store->Sync();
      EXPECT_EQ(store->GetInt("level"), 4);
      EXPECT_GT(store->pendingChanges(), 0u);
      EXPECT_EQ(store->TakeSaveNews(), SaveNews::None) << "the player is told once";
      EXPECT_LE(log.errors(), 2) << "a fault is logged once, not every frame";
      // Compared while the store is still open and the fault still on, so a partial write could
      // not be hidden by a later good one.
      EXPECT_TRUE(ReadBytes(path_) == saved) << "the save file was changed";
      EXPECT_TRUE(fs::exists(path_));

      LiftFault(vfs);
      store->Sync();  // the next scene change
      EXPECT_FALSE(store->saveProblem());
      EXPECT_EQ(store->pendingChanges(), 0u);
      EXPECT_EQ(store->TakeSaveNews(), SaveNews::Resumed);
    }
    auto reopened = PrefStore::Open(path_);
    ASSERT_TRUE(reopened->integrityOk()) << reopened->integrityMessage();
    EXPECT_EQ(reopened->GetInt("level"), 4);
    EXPECT_EQ(reopened->GetString("coins"), "3100");
    // The last of the 200 frames set music to 200, so this shows that the newest value was saved
    // and not the one from when the fault began.
    EXPECT_EQ(reopened->GetFloat("music"), 200.0f);
    EXPECT_EQ(reopened->GetInt("owned.59"), 59);
  }
}

TEST_F(PrefStoreFaultTest, AFaultMidSessionStopsWritingUntilTheNextSceneChange) {
  for (const Fault& fault : kFaults) {
    SCOPED_TRACE(fault.name);
    RemoveStoreFiles(path_);
    MakeSave();
    {
      TestVfs vfs;
      auto store = PrefStore::Open(path_);
      ASSERT_FALSE(store->saveProblem());
      store->SetInt("level", 5);
      store->EndFrame(0.1);
      // Level 5 is on disk before the fault begins, which makes this a session that was saving
      // normally.
      ASSERT_EQ(store->pendingChanges(), 0u);

      fault.start(vfs);
      int writesTried = 0;
      // Here each fault is met as a refused write, with the error chosen by its kind. The
      // shared-memory case, for example, is of kind Full and so comes back as SQLITE_FULL.
      if (fault.kind != SaveProblemKind::ReadOnly) {
        // The fault shows at the next write; count how often the store still tries.
        vfs.Refuse([&](Op op, const std::string&, int64_t) {
          if (op != Op::Write) return SQLITE_OK;
          ++writesTried;
          return fault.kind == SaveProblemKind::Full ? SQLITE_FULL : SQLITE_IOERR_WRITE;
        });
      } else {
        // A folder made read-only while the file is open: writes come back refused.
        vfs.Refuse([&](Op op, const std::string&, int64_t) {
          if (op != Op::Write) return SQLITE_OK;
          ++writesTried;
          return SQLITE_READONLY;
        });
      }
      store->SetInt("level", 6);
      // The clock runs from 0.2 to about 2.18 seconds (0.2 + 119 / 60). A store that tried at
      // every frame would reach far more than the two writes allowed below.
      for (int frame = 0; frame < 120; ++frame) {
        store->SetInt("frame", frame);
        store->EndFrame(0.2 + frame / 60.0);
      }
      ASSERT_TRUE(store->saveProblem());
      EXPECT_EQ(store->TakeSaveNews(), SaveNews::Stopped);
      EXPECT_LE(writesTried, 2) << "the store kept writing to a device that refuses";
      EXPECT_EQ(store->GetInt("level"), 6);

      store->Sync();  // a scene change with the fault still there: one more try
      EXPECT_TRUE(store->saveProblem());
      // This must come before the block ends: the refusing function refers to writesTried, which
      // is destroyed before the store, and the store may still write while closing.
      LiftFault(vfs);
      store->Sync();
      EXPECT_FALSE(store->saveProblem());
      EXPECT_EQ(store->TakeSaveNews(), SaveNews::Resumed);
    }
    auto reopened = PrefStore::Open(path_);
    EXPECT_EQ(reopened->GetInt("level"), 6);
    // The loop ran from 0 to 119, so 119 is the last value set while nothing could be written. It
    // lived only in memory until the fault lifted.
    EXPECT_EQ(reopened->GetInt("frame"), 119);
    EXPECT_EQ(reopened->GetString("coins"), "2750");
  }
}

TEST_F(PrefStoreFaultTest, ASaveThatCannotBeReadIsNeverWrittenOver) {
  MakeSave();
  const std::string saved = ReadBytes(path_);
  TestVfs vfs;
  vfs.Refuse([](Op op, const std::string&, int64_t) {
    return op == Op::OpenForReading || op == Op::OpenForWriting ? SQLITE_CANTOPEN : SQLITE_OK;
  });
  {
    auto store = PrefStore::Open(path_);
    ASSERT_TRUE(store->integrityOk()) << "a file that cannot be opened is not damaged";
    ASSERT_TRUE(store->saveProblem());
    EXPECT_EQ(store->saveProblem()->kind, SaveProblemKind::ReadOnly);
    // Nothing was loaded, so to the game this looks like a first start. The reported problem is
    // what tells the two apart.
    EXPECT_TRUE(store->Entries().empty());
    // What a first start would write over a save it did not see.
    store->SetString("coins", "2000");
    vfs.Allow();
    store->Sync();
    EXPECT_TRUE(store->saveProblem()) << "memory does not hold that save: writing it would lose it";
  }
  // Compared once the store has closed, since closing is one more moment at which it might write
  // its 2000 coins over the saved 2750.
  EXPECT_TRUE(ReadBytes(path_) == saved);
  EXPECT_EQ(PrefStore::Open(path_)->GetString("coins"), "2750");
}

TEST_F(PrefStoreFaultTest, WithSixtyFourKilobytesFreeAfterStartASessionIsSaved) {
  TestVfs vfs;
  auto store = PrefStore::Open(path_);
  // The first start: the defaults, then the splash hands over to the garage.
  for (int i = 0; i < 40; ++i) store->SetString("default." + std::to_string(i), "QUFBQUFB");
  store->Sync();
  const int64_t atStart = vfs.BytesUsed();
  // The allowance is counted from what the files take after the first Sync, so it covers only
  // growth during play: 65536 bytes for all the store's files together.
  const int64_t budget = atStart + 64 * 1024;
  int64_t peak = atStart;
  vfs.Refuse([&](Op op, const std::string& file, int64_t size) {
    // Only operations that can change a file's size are measured; the rest pass.
    if (op != Op::Write && op != Op::GrowShm && op != Op::Truncate) return SQLITE_OK;
    const auto it = vfs.sizes().find(file);
    // Takes out the file's present size and puts in the size it would have. With 100000 bytes in
    // use and a file going from 40000 to 44096, the total is 104096. A file not yet listed counts
    // as 0.
    const int64_t total = vfs.BytesUsed() - (it == vfs.sizes().end() ? 0 : it->second) + size;
    // Recorded before the limit is checked, so the peak includes growth that is then refused.
    peak = std::max(peak, total);
    if (total <= budget) return SQLITE_OK;
    return op == Op::GrowShm ? SQLITE_IOERR_SHMSIZE : SQLITE_FULL;
  });
  // Twenty seconds of play: a value written every frame (music, fuel), a few entries
  // changed at each of the scene changes every five seconds.
  double now = 0;
  // This makes 1200 frames, with scene changes at 300, 600, 900 and 1200. The assertion in the
  // loop stops at the first frame whose saving fails.
  for (int frame = 1; frame <= 20 * 60; ++frame) {
    now = frame / 60.0;
    store->SetFloat("music", static_cast<float>(now));
    store->SetString("fuel", std::to_string(10000 - frame));
    if (frame % 300 == 0) {
      for (int i = 0; i < 10; ++i) store->SetInt("scene." + std::to_string(i), frame);
      store->Sync();
    }
    store->EndFrame(now);
    ASSERT_FALSE(store->saveProblem()) << "frame " << frame << ": " << store->saveProblem()->detail;
  }
  // Closed while the limit still holds, so whatever space closing needs has to fit as well.
  store.reset();
  vfs.Allow();
  auto reopened = PrefStore::Open(path_);
  EXPECT_EQ(reopened->GetString("fuel"), std::to_string(10000 - 1200));
  EXPECT_EQ(reopened->GetInt("scene.9"), 1200);
  RecordProperty("peak_bytes_over_start", static_cast<int>(peak - atStart));
  std::printf("peak disk use over the start: %lld bytes\n", static_cast<long long>(peak - atStart));
}

TEST_F(PrefStoreFaultTest, NewStoreFilesAreThePlayersAlone) {
  const fs::path path = dir_ / "data" / "kamion" / "prefs.db";
  // Neither data nor kamion exists yet, so Open has to make both folders, and both modes are
  // checked.
  auto store = PrefStore::Open(path);
  store->SetInt("a", 1);
  store->Flush();
  // EXPECT is used because ASSERT needs a function that returns nothing. If stat fails, the zeroed
  // struct gives mode 0, which then fails the comparison as well.
  auto mode = [](const fs::path& p) {
    struct stat st{};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
  };
  EXPECT_EQ(mode(dir_ / "data"), 0700u);
  EXPECT_EQ(mode(dir_ / "data" / "kamion"), 0700u);
  // The store is still open here, which is why its -wal and -shm files can be examined beside the
  // database.
  for (const std::string suffix : {"", "-wal", "-shm"}) {
    EXPECT_EQ(mode(path.string() + suffix), 0600u) << suffix;
  }
}

}  // namespace
}  // namespace engine
