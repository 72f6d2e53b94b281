/*
 * Drives a key-value store through its public calls and judges it mostly by what a second store
 * opened on the same path can read. The fixture gives each of its tests an empty folder, and the
 * usual path is open, set, flush, close or reopen, compare. Changes wait in memory until a flush
 * or the store's destruction, so the order of these calls decides what the file holds. The
 * damaged-file tests shape files with raw bytes or a plain SQLite connection first, then follow
 * the store from refusal through quarantine to a new file.
 */
#include "engine/pref_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using namespace std::string_literals;
#include "log_capture.h"

// A path that cannot be opened gives an empty string, not an error, so a comparison with known
// bytes then fails.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, closed when the statement ends, so the bytes can be read back as soon
// as the function returns.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The standard fixes the output of std::mt19937, so the same count and seed give the same bytes on
// every run. A test may therefore call this again to check a file instead of keeping a copy.
std::string RandomBytes(std::size_t count, unsigned seed) {
  std::mt19937 rng(seed);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(rng() & 0xff);
  return bytes;
}

// Floats are compared as bits because == would call 0.0 and -0.0 equal and a NaN different from
// itself.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

// "prefs.db.damaged-" then the date and time: eight digits, a dash, six digits.
bool IsDatedDamagedName(const std::string& name) {
  // The prefix has 17 characters, so a matching name has 32, with the dash at index 25 between
  // date and time. A numbered name such as one ending in "-2" is too long and does not match.
  const std::string prefix = "prefs.db.damaged-";
  if (name.size() != prefix.size() + 15 || name.compare(0, prefix.size(), prefix) != 0) return false;
  for (std::size_t i = prefix.size(); i < name.size(); ++i) {
    const bool dash = i == prefix.size() + 8;
    // std::isdigit is undefined for negative values, which a plain char can hold, hence the cast.
    if (dash ? name[i] != '-' : !std::isdigit(static_cast<unsigned char>(name[i]))) return false;
  }
  return true;
}

using testing_support::LogCapture;

// A second, plain SQLite connection to a store file, to shape damaged files and hold locks.
class RawDb {
 public:
  // sqlite3_open creates the database when the file does not exist, which the foreign schema cases
  // rely on.
  explicit RawDb(const fs::path& path) {
    EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK) << path;
  }
  ~RawDb() { sqlite3_close(db_); }
  void Exec(const std::string& sql) {
    // SQLite allocates the message only on failure. sqlite3_free accepts the null left by a
    // success, so the call below needs no check.
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << sql << ": " << (error ? error : "");
    sqlite3_free(error);
  }

 private:
  sqlite3* db_ = nullptr;
};

class PrefStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and test name keep tests running side by side out of each other's files.
    dir_ = fs::temp_directory_path() /
           ("kamion-prefs-" + std::to_string(getpid()) + "-" + info->name());
    // A killed run never reaches TearDown, and process ids are reused, so an old folder may still
    // be here.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
};

// -- values ------------------------------------------------------------------------------

TEST_F(PrefStoreTest, EveryValueComesBackExactlyAfterReopen) {
  using Value = std::variant<int32_t, float, std::string>;
  // These are the limits of each form and the values that a conversion would spoil: a signed zero,
  // a NaN with a payload, a denormal, and text with a NUL inside. The s suffix keeps that text at
  // its full 12 characters, where a plain C string would end after "before".
  const std::vector<std::pair<std::string, Value>> cases = {
      {"int.zero", int32_t{0}},
      {"int.min", std::numeric_limits<int32_t>::min()},
      {"int.max", std::numeric_limits<int32_t>::max()},
      {"int.minus_one", int32_t{-1}},
      {"float.plain", 1.5f},
      {"float.negative_zero", -0.0f},
      {"float.pi", 3.14159274f},
      {"float.inf", std::numeric_limits<float>::infinity()},
      {"float.minus_inf", -std::numeric_limits<float>::infinity()},
      {"float.denormal", std::numeric_limits<float>::denorm_min()},
      {"float.max", std::numeric_limits<float>::max()},
      {"float.nan_payload", std::bit_cast<float>(uint32_t{0x7fc01234})},
      {"text.empty", ""s},
      {"text.plain", "Tabriz to Bandar Abbas"s},
      {"text.embedded_nul", "before\0after"s},
      {"text.long", std::string(20000, 'k')},
  };
  const fs::path path = dir_ / "prefs.db";

  // This runs twice, on the pending values in memory and again after a reopen, so both must answer
  // alike. An ASSERT in here leaves only the lambda, not the whole test.
  auto expectAll = [&](const PrefStore& store) {
    ASSERT_EQ(store.Entries().size(), cases.size());
    for (const auto& [key, value] : cases) {
      SCOPED_TRACE(key);
      ASSERT_TRUE(store.HasKey(key));
      if (const int32_t* i = std::get_if<int32_t>(&value)) {
        EXPECT_EQ(store.GetInt(key), *i);
      } else if (const float* f = std::get_if<float>(&value)) {
        EXPECT_EQ(Bits(store.GetFloat(key)), Bits(*f));
      } else {
        EXPECT_EQ(store.GetString(key), std::get<std::string>(value));
      }
    }
    // The getters alone cannot prove the form: GetInt also returns 0 for an entry of another form,
    // so "int.zero" saved as text would pass the loop above. The variant index settles it.
    for (const PrefEntry& entry : store.Entries()) {
      const auto it = std::find_if(cases.begin(), cases.end(),
                                   [&](const auto& c) { return c.first == entry.key; });
      ASSERT_NE(it, cases.end()) << entry.key;
      EXPECT_EQ(entry.value.index(), it->second.index()) << entry.key;
    }
  };

  {
    auto store = PrefStore::Open(path);
    ASSERT_TRUE(store->integrityOk()) << store->integrityMessage();
    for (const auto& [key, value] : cases) {
      if (const int32_t* i = std::get_if<int32_t>(&value)) store->SetInt(key, *i);
      else if (const float* f = std::get_if<float>(&value)) store->SetFloat(key, *f);
      else store->SetString(key, std::get<std::string>(value));
    }
    // Every key is new, so each of the 16 writes counts as one pending change.
    EXPECT_EQ(store->pendingChanges(), cases.size());
    expectAll(*store);
    store->Flush();
    EXPECT_EQ(store->pendingChanges(), 0u);
  }
  auto reopened = PrefStore::Open(path);
  ASSERT_TRUE(reopened->integrityOk()) << reopened->integrityMessage();
  expectAll(*reopened);
}

TEST_F(PrefStoreTest, MissingEntriesAndOtherFormsReadAsDefaults) {
  // Each key is read through all three getters. Only the getter matching the stored form may
  // return the value; the others give the default, without converting.
  struct Case {
    const char* key;
    bool has;
    int32_t asInt;
    float asFloat;
    std::string asText;
  };
  const Case cases[] = {
      {"missing", false, 0, 0.0f, ""},
      {"laps", true, 7, 0.0f, ""},
      {"volume", true, 0, 0.75f, ""},
      {"driver", true, 0, 0.0f, "Darya"},
  };
  const fs::path path = dir_ / "prefs.db";
  {
    auto store = PrefStore::Open(path);
    store->SetInt("laps", 7);
    store->SetFloat("volume", 0.75f);
    store->SetString("driver", "Darya");
    store->Flush();
  }
  auto reopened = PrefStore::Open(path);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(reopened->HasKey(c.key), c.has);
    EXPECT_EQ(reopened->GetInt(c.key), c.asInt);
    EXPECT_EQ(Bits(reopened->GetFloat(c.key)), Bits(c.asFloat));
    EXPECT_EQ(reopened->GetString(c.key), c.asText);
  }
  // The getters have already run on this key, so an entry created by a read would show here.
  EXPECT_FALSE(reopened->HasKey("missing")) << "reading must not create entries";
}

TEST_F(PrefStoreTest, SetOfAnotherFormReplacesTheEntry) {
  const fs::path path = dir_ / "prefs.db";
  {
    auto store = PrefStore::Open(path);
    store->SetInt("gear", 5);
    // Flushing between the writes puts each form into the file, so the next one has to replace a
    // saved entry and not just a pending one.
    store->Flush();
    store->SetFloat("gear", 5.0f);
    // 5.0f would fit an int exactly, yet a float entry reads as 0 here because forms are never
    // converted.
    EXPECT_EQ(store->GetInt("gear"), 0);
    EXPECT_EQ(store->GetFloat("gear"), 5.0f);
    store->Flush();
    store->SetString("gear", "5");
    store->Flush();
  }
  auto reopened = PrefStore::Open(path);
  const auto entries = reopened->Entries();
  // A second row left behind by an earlier form would make this more than one.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].kind(), PrefKind::Text);
  EXPECT_EQ(reopened->GetString("gear"), "5");
  EXPECT_EQ(reopened->GetInt("gear"), 0);
  EXPECT_EQ(reopened->GetFloat("gear"), 0.0f);
}

TEST_F(PrefStoreTest, OnlyRealChangesArePending) {
  // Two NaNs that differ only in their lowest payload bits. They tell a comparison by bits from
  // one by value, which would find even the same NaN changed.
  const float nanA = std::bit_cast<float>(uint32_t{0x7fc00001});
  const float nanB = std::bit_cast<float>(uint32_t{0x7fc00002});
  struct Case {
    const char* name;
    // The flush after this step sets the baseline, so only what the write step does is counted.
    std::function<void(PrefStore&)> before;  // flushed before the write
    std::function<void(PrefStore&)> write;
    std::size_t pending;
  };
  // A write counts when the form or the bits differ from the current entry. So -0.0 over 0.0
  // counts although == finds them equal, int 0 over float 0 counts because the form differs, and a
  // zero or empty value counts where no entry was, since HasKey changes.
  const Case cases[] = {
      {"same int", [](PrefStore& s) { s.SetInt("k", 3); }, [](PrefStore& s) { s.SetInt("k", 3); }, 0},
      {"same float", [](PrefStore& s) { s.SetFloat("k", 0.1f); },
       [](PrefStore& s) { s.SetFloat("k", 0.1f); }, 0},
      {"same NaN bits", [&](PrefStore& s) { s.SetFloat("k", nanA); },
       [&](PrefStore& s) { s.SetFloat("k", nanA); }, 0},
      {"same text", [](PrefStore& s) { s.SetString("k", "کامیون"); },
       [](PrefStore& s) { s.SetString("k", "کامیون"); }, 0},
      {"same empty text", [](PrefStore& s) { s.SetString("k", ""); },
       [](PrefStore& s) { s.SetString("k", ""); }, 0},
      {"delete of a missing key", [](PrefStore&) {}, [](PrefStore& s) { s.DeleteKey("k"); }, 0},
      {"delete all of an empty store", [](PrefStore&) {}, [](PrefStore& s) { s.DeleteAll(); }, 0},
      {"negative zero over zero", [](PrefStore& s) { s.SetFloat("k", 0.0f); },
       [](PrefStore& s) { s.SetFloat("k", -0.0f); }, 1},
      {"another NaN payload", [&](PrefStore& s) { s.SetFloat("k", nanA); },
       [&](PrefStore& s) { s.SetFloat("k", nanB); }, 1},
      {"int zero over float zero", [](PrefStore& s) { s.SetFloat("k", 0.0f); },
       [](PrefStore& s) { s.SetInt("k", 0); }, 1},
      {"empty text over int zero", [](PrefStore& s) { s.SetInt("k", 0); },
       [](PrefStore& s) { s.SetString("k", ""); }, 1},
      {"int zero where nothing was", [](PrefStore&) {}, [](PrefStore& s) { s.SetInt("k", 0); }, 1},
      {"empty text where nothing was", [](PrefStore&) {},
       [](PrefStore& s) { s.SetString("k", ""); }, 1},
      {"same value twice in a frame", [](PrefStore&) {},
       [](PrefStore& s) {
         // The second write finds the value already there and adds nothing, so the total is 2: one
         // for "k" and one for "other".
         s.SetInt("k", 1);
         s.SetInt("k", 1);
         s.SetInt("other", 2);
       },
       2},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a file of its own, so no entry is left from the case before.
    auto store = PrefStore::Open(dir_ / ("case" + std::to_string(n++) + ".db"));
    c.before(*store);
    store->Flush();
    ASSERT_EQ(store->pendingChanges(), 0u);
    c.write(*store);
    EXPECT_EQ(store->pendingChanges(), c.pending);
  }
}

// -- persistence -------------------------------------------------------------------------

TEST_F(PrefStoreTest, FlushedFramesPersistAndEntriesComeSortedByKey) {
  const fs::path path = dir_ / "prefs.db";
  {
    auto store = PrefStore::Open(path);
    store->SetString("video.mode", "window");
    store->SetInt("audio.music", 4);
    store->Flush();
    store->SetFloat("camera.fov", 70.0f);
    // The key was saved by the previous flush, so this must update that row; the reopened store
    // has to read 6, not 4.
    store->SetInt("audio.music", 6);  // overwrites the earlier frame
    store->Flush();
    store->SetInt("Zeta", 1);  // upper case sorts before lower case, byte order
    store->Flush();
  }
  auto reopened = PrefStore::Open(path);
  ASSERT_TRUE(reopened->integrityOk()) << reopened->integrityMessage();
  const auto entries = reopened->Entries();
  std::vector<std::string> keys;
  for (const auto& e : entries) keys.push_back(e.key);
  // The order is by byte: 'Z' is 0x5A and 'a' is 0x61. "Zeta" was written last and still comes
  // first, so the order does not come from insertion.
  EXPECT_EQ(keys, (std::vector<std::string>{"Zeta", "audio.music", "camera.fov", "video.mode"}));
  EXPECT_EQ(reopened->GetInt("audio.music"), 6);
  EXPECT_EQ(reopened->GetFloat("camera.fov"), 70.0f);
  EXPECT_EQ(reopened->GetString("video.mode"), "window");
  EXPECT_EQ(reopened->pendingChanges(), 0u);
}

TEST_F(PrefStoreTest, ChangesReachTheFileOnlyAtFlushOrClose) {
  const fs::path path = dir_ / "prefs.db";
  auto store = PrefStore::Open(path);
  store->SetInt("a", 1);
  // The second store reads the file on its own while the first is still open, so it sees saved
  // changes only.
  EXPECT_FALSE(PrefStore::Open(path)->HasKey("a")) << "written before the flush";
  store->Flush();
  EXPECT_EQ(PrefStore::Open(path)->GetInt("a"), 1);

  store->SetInt("a", 2);
  store.reset();  // closing the store saves what the last frame left
  EXPECT_EQ(PrefStore::Open(path)->GetInt("a"), 2);
}

TEST_F(PrefStoreTest, DeletionsTakeEffectAtTheNextFlush) {
  const fs::path path = dir_ / "prefs.db";
  // Each call opens another store on the path and closes it again, so the keys are those in the
  // file, not those in the memory of the store under test.
  auto keysIn = [&](const fs::path& p) {
    std::vector<std::string> keys;
    for (const auto& e : PrefStore::Open(p)->Entries()) keys.push_back(e.key);
    return keys;
  };
  auto store = PrefStore::Open(path);
  store->SetInt("a", 1);
  store->SetFloat("b", 2.0f);
  store->SetString("c", "three");
  store->Flush();

  store->DeleteKey("b");
  // The deletion shows at once to the store that made it, while the file keeps the key until the
  // flush.
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_EQ(store->GetFloat("b"), 0.0f);
  EXPECT_EQ(store->pendingChanges(), 1u);
  EXPECT_EQ(keysIn(path), (std::vector<std::string>{"a", "b", "c"}));
  store->Flush();
  EXPECT_EQ(keysIn(path), (std::vector<std::string>{"a", "c"}));

  // Wiping everything and starting again within one frame: one transaction.
  store->DeleteAll();
  store->SetInt("d", 4);
  EXPECT_EQ(store->Entries().size(), 1u);
  // "b" does not count, because its deletion was already flushed.
  EXPECT_EQ(store->pendingChanges(), 3u);  // a and c gone, d new
  EXPECT_EQ(keysIn(path), (std::vector<std::string>{"a", "c"}));
  store->Flush();
  EXPECT_EQ(keysIn(path), (std::vector<std::string>{"d"}));

  // A key deleted and set again in the same frame ends up set.
  store->DeleteKey("d");
  // The final state of the key must win. A flush that applied the deletion after the write would
  // lose it, and the read below would give 0.
  store->SetInt("d", 5);
  store->Flush();
  EXPECT_EQ(PrefStore::Open(path)->GetInt("d"), 5);
}

TEST_F(PrefStoreTest, FailedFlushLogsOnceKeepsChangesAndRetries) {
  const fs::path path = dir_ / "prefs.db";
  auto store = PrefStore::Open(path);
  store->SetInt("a", 1);
  store->Flush();

  LogCapture log;
  {
    RawDb other(path);
    // IMMEDIATE takes the write lock at once instead of at the first write. It succeeds only if
    // the store holds no write transaction between flushes, so this line checks that too.
    other.Exec("BEGIN IMMEDIATE");  // another process holds the write lock

    store->Flush();  // nothing changed: must not even try to start a transaction
    EXPECT_EQ(log.size(), 0u);

    store->SetInt("a", 2);
    store->SetString("b", "x");
    // Three frames fail in a row, yet the changes must stay queued and readable, and only the
    // first failure may log an error.
    for (int frame = 0; frame < 3; ++frame) store->Flush();
    EXPECT_EQ(store->pendingChanges(), 2u);
    EXPECT_EQ(store->GetInt("a"), 2);
    ASSERT_EQ(log.count(LogLevel::Error), 1u) << "one line per run of failures";
    EXPECT_NE(log.last().find(path.string()), std::string::npos) << log.last();
    EXPECT_NE(log.last().find("retry"), std::string::npos) << log.last();

    other.Exec("ROLLBACK");
  }
  // With the lock gone, an ordinary flush saves what was kept. No new write is needed to start the
  // retry.
  store->Flush();
  EXPECT_EQ(store->pendingChanges(), 0u);
  EXPECT_EQ(log.count(LogLevel::Error), 1u);
  auto reopened = PrefStore::Open(path);
  EXPECT_EQ(reopened->GetInt("a"), 2);
  EXPECT_EQ(reopened->GetString("b"), "x");
}

TEST_F(PrefStoreTest, StoreWithoutPathLivesInMemoryOnly) {
  auto store = PrefStore::Open({});
  EXPECT_TRUE(store->integrityOk());
  EXPECT_TRUE(store->path().empty());
  store->SetInt("laps", 3);
  store->SetString("driver", "Kian");
  EXPECT_EQ(store->pendingChanges(), 2u);
  // With no file behind the store, a flush still clears the pending count, so callers need no
  // special case.
  store->Flush();
  EXPECT_EQ(store->pendingChanges(), 0u);
  EXPECT_EQ(store->GetInt("laps"), 3);
  // Nothing is damaged, so no path comes back and the entries stay as they were.
  EXPECT_TRUE(store->QuarantineDamaged().empty());
  EXPECT_EQ(store->Entries().size(), 2u);
  EXPECT_FALSE(PrefStore::Open({})->HasKey("laps")) << "memory stores share nothing";
}

TEST_F(PrefStoreTest, MissingFoldersAreCreated) {
  // Three levels of folders are missing, so creating just the direct parent would not be enough.
  const fs::path path = dir_ / "data" / "kamion" / "deeper" / "prefs.db";
  {
    auto store = PrefStore::Open(path);
    EXPECT_TRUE(store->integrityOk()) << store->integrityMessage();
    store->SetInt("x", 9);
    store->Flush();
  }
  EXPECT_TRUE(fs::is_regular_file(path));
  EXPECT_EQ(PrefStore::Open(path)->GetInt("x"), 9);
}

TEST_F(PrefStoreTest, UnicodeKeysAndTextsSurviveAndSortByBytes) {
  // Right-to-left text, emoji, base64 characters and quotes must come back byte for byte. The last
  // key and text would break a statement built by pasting them into SQL.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"نام_راننده", "علی رضایی"},
      {"شهر", "تهران ← اصفهان"},
      {"token", "aGVsbG8+d29ybGQ/Lz0="},
      {"a+b/c=d", "x=1&y=2+3/4=="},
      {"emoji 🚚", "🚛 کامیون"},
      {"mixed", "Kamion کامیون ۱۲۳"},
      {"quote'and\"", "it's \"fine\"; DROP TABLE prefs; --"},
  };
  const fs::path path = dir_ / "prefs.db";
  {
    auto store = PrefStore::Open(path);
    for (const auto& [key, text] : cases) store->SetString(key, text);
    store->Flush();
  }
  auto reopened = PrefStore::Open(path);
  ASSERT_TRUE(reopened->integrityOk()) << reopened->integrityMessage();
  std::vector<std::string> expectedKeys;
  for (const auto& [key, text] : cases) {
    EXPECT_EQ(reopened->GetString(key), text) << key;
    expectedKeys.push_back(key);
  }
  // std::string compares its characters as unsigned bytes, so this sort gives byte order for UTF-8
  // as well, whatever the locale.
  std::sort(expectedKeys.begin(), expectedKeys.end());
  std::vector<std::string> keys;
  for (const auto& e : reopened->Entries()) keys.push_back(e.key);
  EXPECT_EQ(keys, expectedKeys);
}

// -- damaged files -----------------------------------------------------------------------

// A healthy store with a few entries and enough filler to span many pages.
void MakeHealthyStore(const fs::path& path) {
  auto store = PrefStore::Open(path);
  store->SetInt("count", 7);
  store->SetFloat("speed", 1.5f);
  store->SetString("name", "Kamion");
  // The filler is 300 texts of 200 bytes, 60,000 bytes in all. That is over 14 blocks of 4096, so
  // the cases that cut the file to three blocks or overwrite the second one hit real content.
  for (int i = 0; i < 300; ++i) store->SetString("filler." + std::to_string(i), std::string(200, 'f'));
  // The store closes when this function returns, so callers reshape a file that it no longer holds
  // open.
  store->Flush();
}

TEST_F(PrefStoreTest, DamagedFilesAreReportedThenKeptAsideForAFreshStore) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    // A fragment is enough, since the full message may carry details that vary.
    const char* message;  // part of integrityMessage()
  };
  // The statement is captured by value because the returned function runs long after this call has
  // ended. The RawDb it uses is a temporary, so its connection is closed before the store opens
  // the file.
  auto healthyThen = [](std::string sql) {
    return [sql](const fs::path& p) {
      MakeHealthyStore(p);
      RawDb(p).Exec(sql);
    };
  };
  // The cases go from files SQLite cannot read, through valid databases with the wrong tables, to
  // single rows that break the store's own rules. In the last group SQLite itself finds nothing
  // wrong: 1099511627776 is 2^40, too big for 32 bits, and 99.0 no longer matches the bits saved
  // for 1.5.
  const Case cases[] = {
      {"random bytes",
       [](const fs::path& p) {
         WriteBytes(p, RandomBytes(8192, 11));
         WriteBytes(p.string() + "-wal", RandomBytes(4096, 12));
       },
       "not an SQLite database"},
      {"SQLite header over garbage",
       [](const fs::path& p) {
         // The 16 header bytes, including the closing NUL, plus 8176 random ones make 8192,
         // exactly two blocks of 4096. The file passes a look at its first bytes and fails only
         // when read further.
         WriteBytes(p, "SQLite format 3"s + '\0' + RandomBytes(8176, 14));
         WriteBytes(p.string() + "-wal", RandomBytes(4096, 15));
       },
       "database"},
      {"truncated database",
       [](const fs::path& p) {
         MakeHealthyStore(p);
         fs::resize_file(p, 3 * 4096);
       },
       "damaged database"},
      {"page overwritten with garbage",
       [](const fs::path& p) {
         MakeHealthyStore(p);
         std::string bytes = ReadBytes(p);
         // The replacement below needs the second block to exist. A failure here leaves only this
         // lambda, and the test goes on with the file as it is.
         ASSERT_GT(bytes.size(), 3u * 4096);
         // The first block, with the database header, stays intact, so the damage shows only once
         // the content is read.
         bytes.replace(4096, 4096, RandomBytes(4096, 13));
         WriteBytes(p, bytes);
         WriteBytes(p.string() + "-wal", RandomBytes(4096, 16));  // not a WAL of this file
       },
       "damaged database"},
      {"foreign schema",
       [](const fs::path& p) {
         // This leaves user_version at SQLite's default of 0, so the tables alone must show that
         // the file belongs to something else.
         RawDb(p).Exec("CREATE TABLE scores(player TEXT, points INTEGER);"
                       "INSERT INTO scores VALUES('x', 10)");
       },
       "not a Kamion preference store"},
      {"prefs table of another layout",
       [](const fs::path& p) {
         // The version is set to 1 so that the refusal comes from the columns and not from the
         // version number.
         RawDb(p).Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT); PRAGMA user_version=1");
       },
       "unexpected column"},
      {"schema version without the table",
       [](const fs::path& p) { RawDb(p).Exec("CREATE TABLE other(x); PRAGMA user_version=1"); },
       "table prefs is missing"},
      {"schema version no game wrote", healthyThen("PRAGMA user_version=-3"), "schema version -3"},
      {"unknown value kind", healthyThen("UPDATE prefs SET kind=9 WHERE key='count'"),
       "unknown kind 9"},
      {"int entry holding text", healthyThen("UPDATE prefs SET ival='seven' WHERE key='count'"),
       "32-bit integer"},
      {"int entry beyond 32 bits", healthyThen("UPDATE prefs SET ival=1099511627776 WHERE key='count'"),
       "32-bit integer"},
      {"float bits and number disagree", healthyThen("UPDATE prefs SET fval=99.0 WHERE key='speed'"),
       "disagrees"},
      {"text entry holding a blob", healthyThen("UPDATE prefs SET tval=x'00ff' WHERE key='name'"),
       "holds no text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = dir_ / c.name;
    fs::create_directories(folder);
    const fs::path path = folder / "prefs.db";
    c.make(path);
    // The bytes are taken before the store opens the file, so any change made by opening it would
    // show in the comparisons below.
    const std::string damagedBytes = ReadBytes(path);
    const fs::path wal = path.string() + "-wal";
    // An empty string stands for no -wal file, and the later comparison is then skipped.
    const std::string walBytes = fs::exists(wal) ? ReadBytes(wal) : "";

    LogCapture log;
    auto store = PrefStore::Open(path);
    ASSERT_FALSE(store->integrityOk());
    EXPECT_NE(store->integrityMessage().find(c.message), std::string::npos) << store->integrityMessage();
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    // One bad row is enough to hold back the whole file: "count" reads as 0 even in the cases
    // where its own row is intact.
    EXPECT_TRUE(store->Entries().empty());
    EXPECT_EQ(store->GetInt("count"), 0);

    // The session goes on in memory; nothing is written into the damaged file.
    store->SetInt("session", 1);
    store->Flush();
    // The flush has nowhere to save, so the change stays queued for the file that follows the
    // quarantine.
    EXPECT_EQ(store->pendingChanges(), 1u);
    // The comparison is inside EXPECT_TRUE because EXPECT_EQ would print kilobytes of binary data
    // on failure.
    EXPECT_TRUE(ReadBytes(path) == damagedBytes) << "the damaged file was written to";

    // The damaged file is moved aside within its folder under a dated name, together with its
    // -wal, and the same store object carries on with the freed path.
    const fs::path kept = store->QuarantineDamaged();
    EXPECT_EQ(kept.parent_path(), folder);
    EXPECT_TRUE(IsDatedDamagedName(kept.filename().string())) << kept;
    EXPECT_TRUE(ReadBytes(kept) == damagedBytes) << "the file kept aside differs";
    if (!walBytes.empty()) {
      EXPECT_TRUE(ReadBytes(kept.string() + "-wal") == walBytes) << "its -wal was not kept";
    }
    EXPECT_TRUE(store->integrityOk());
    EXPECT_TRUE(store->integrityMessage().empty());
    // The change made while the file was refused is written now, without being set again.
    store->Flush();
    EXPECT_EQ(store->pendingChanges(), 0u);
    store.reset();

    auto fresh = PrefStore::Open(path);
    ASSERT_TRUE(fresh->integrityOk()) << fresh->integrityMessage();
    // Exactly one entry proves that nothing from the damaged file slipped into the new one.
    ASSERT_EQ(fresh->Entries().size(), 1u);
    EXPECT_EQ(fresh->GetInt("session"), 1);
    EXPECT_TRUE(fs::exists(kept));
  }
}

TEST_F(PrefStoreTest, EmptyFileIsAFreshStore) {
  const fs::path path = dir_ / "prefs.db";
  // A file of zero bytes holds no data to lose, so it is treated like a missing one and not as
  // damage.
  WriteBytes(path, "");
  auto store = PrefStore::Open(path);
  ASSERT_TRUE(store->integrityOk()) << store->integrityMessage();
  store->SetInt("a", 1);
  store->Flush();
  store.reset();
  EXPECT_EQ(PrefStore::Open(path)->GetInt("a"), 1);
}

TEST_F(PrefStoreTest, QuarantineCountsOnWhenTheDatedNameIsTaken) {
  const fs::path path = dir_ / "prefs.db";
  // Take the dated names of this second and the next two, so the move cannot dodge them.
  std::vector<std::string> taken;
  // The clock is read before the store opens, so the quarantine falls on this second or a later
  // one.
  const std::time_t now = std::time(nullptr);
  for (std::time_t t = now; t <= now + 2; ++t) {
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    taken.push_back("prefs.db.damaged-"s + stamp);
    WriteBytes(dir_ / taken.back(), "earlier");
  }
  WriteBytes(path, RandomBytes(4096, 21));
  LogCapture log;
  auto store = PrefStore::Open(path);
  ASSERT_FALSE(store->integrityOk());
  const fs::path kept = store->QuarantineDamaged();
  const std::string name = kept.filename().string();
  ASSERT_GT(name.size(), 2u);
  // The first free number is 2, as if the plain dated name were number one. What precedes it must
  // be one of the names taken above.
  EXPECT_EQ(name.substr(name.size() - 2), "-2") << name;
  EXPECT_NE(std::find(taken.begin(), taken.end(), name.substr(0, name.size() - 2)), taken.end()) << name;
  EXPECT_TRUE(ReadBytes(kept) == RandomBytes(4096, 21));
  // The files already there must keep their content: a move that replaced one would destroy an
  // earlier rescue.
  for (const auto& t : taken) EXPECT_EQ(ReadBytes(dir_ / t), "earlier") << t;
}

// -- location ----------------------------------------------------------------------------

class EnvGuard {
 public:
  explicit EnvGuard(const char* name) : name_(name) {
    // The value is copied because the pointer from getenv may no longer hold after setenv. An
    // unset variable stays nullopt, which the destructor restores by unsetting it, not by making
    // it empty.
    if (const char* v = std::getenv(name)) saved_ = v;
  }
  ~EnvGuard() { Set(saved_); }
  void Set(const std::optional<std::string>& value) const {
    if (value) setenv(name_, value->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(PrefStoreLocation, DefaultPathFollowsTheUsersDataFolder) {
  struct Case {
    std::optional<std::string> xdg, home;
    fs::path expected;
  };
  // XDG_DATA_HOME counts only when it holds an absolute path; unset, empty and relative values
  // fall back to HOME. With HOME unset or empty too, the file goes into the current folder under a
  // name of its own.
  const Case cases[] = {
      {"/data/xdg", "/home/p", "/data/xdg/kamion/prefs.db"},
      {std::nullopt, "/home/p", "/home/p/.local/share/kamion/prefs.db"},
      {"", "/home/p", "/home/p/.local/share/kamion/prefs.db"},
      {"relative/data", "/home/p", "/home/p/.local/share/kamion/prefs.db"},
      {std::nullopt, std::nullopt, "./kamion-prefs.db"},
      {"", "", "./kamion-prefs.db"},
  };
  EnvGuard xdg("XDG_DATA_HOME"), home("HOME");
  for (const Case& c : cases) {
    // Both variables are set or unset for every case, so neither the real environment nor the case
    // before can affect the result.
    xdg.Set(c.xdg);
    home.Set(c.home);
    EXPECT_EQ(DefaultPrefsPath(), c.expected)
        << "XDG_DATA_HOME=" << c.xdg.value_or("(unset)") << " HOME=" << c.home.value_or("(unset)");
  }
}


// -- encoded text entries ------------------------------------------------------------------

namespace codec {
// A codec simple enough to read in the stored text: "coins" becomes "<coins>", for keys and values
// alike.
std::string Encode(std::string_view plain) { return "<" + std::string(plain) + ">"; }
std::optional<std::string> Decode(std::string_view stored) {
  // Empty stored text decodes to empty text and not to a failure, so a missing entry reads as "".
  if (stored.empty()) return std::string();
  if (stored.size() < 2 || stored.front() != '<' || stored.back() != '>') return std::nullopt;
  // For "<gold>", 6 characters, this takes 4 from index 1. "<>" gives an empty text, which is a
  // valid result.
  return std::string(stored.substr(1, stored.size() - 2));
}
constexpr TextCodec kAngles{Encode, Decode};
}  // namespace codec

// The store remembers encoded keys and decoded values; whatever changes the entry
// underneath (a plain write, a deletion, a wipe, another form) must show at the next read.
TEST_F(PrefStoreTest, EncodedReadsFollowEveryChangeOfTheEntryBeneath) {
  struct Case {
    const char* name;
    std::function<void(PrefStore&)> change;
    // nullopt means the stored text does not decode, while "" means there is no text to read. The
    // two must stay apart.
    std::optional<std::string> reads;
  };
  // The plain calls use the stored key "<coins>", so they change the entry without passing through
  // the encoded calls. A remembered value that missed such a change would still read "gold".
  const Case cases[] = {
      {"nothing", [](PrefStore&) {}, "gold"},
      {"encoded write", [](PrefStore& s) { s.SetEncodedText(codec::kAngles, "coins", "silver"); }, "silver"},
      {"plain write of the stored key", [](PrefStore& s) { s.SetString("<coins>", "<copper>"); }, "copper"},
      {"plain write that does not decode", [](PrefStore& s) { s.SetString("<coins>", "copper"); }, std::nullopt},
      {"deletion", [](PrefStore& s) { s.DeleteKey("<coins>"); }, ""},
      {"wipe", [](PrefStore& s) { s.DeleteAll(); }, ""},
      {"wipe and write again", [](PrefStore& s) {
         // The key is gone and back before the next read, so noticing only that it exists again
         // would not be enough.
         s.DeleteAll();
         s.SetString("<coins>", "<tin>");
       }, "tin"},
      {"another form", [](PrefStore& s) { s.SetInt("<coins>", 7); }, ""},
      {"other keys added around it", [](PrefStore& s) {
         // Many new entries must not disturb a remembered one. If what is remembered pointed into
         // storage that moves as it grows, this would expose it.
         for (int i = 0; i < 500; ++i) s.SetString("<k" + std::to_string(i) + ">", "<v>");
       }, "gold"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto store = PrefStore::Open({});
    store->SetEncodedText(codec::kAngles, "coins", "gold");
    EXPECT_EQ(store->GetString("<coins>"), "<gold>");
    EXPECT_EQ(store->GetEncodedText(codec::kAngles, "coins"), "gold");  // remembered from here on
    c.change(*store);
    EXPECT_EQ(store->GetEncodedText(codec::kAngles, "coins"), c.reads);
    // The first read after the change may renew what is remembered, so the second checks that the
    // renewed value is right as well.
    EXPECT_EQ(store->GetEncodedText(codec::kAngles, "coins"), c.reads) << "a second read";
  }
  // A key first read while missing, then written plainly, is found.
  auto store = PrefStore::Open({});
  // This read may leave the key remembered as missing, and the plain write below must undo that.
  EXPECT_EQ(store->GetEncodedText(codec::kAngles, "fuel"), "");
  store->SetString("<fuel>", "<80>");
  EXPECT_EQ(store->GetEncodedText(codec::kAngles, "fuel"), "80");
  // An unchanged encoded write queues nothing.
  store->Flush();
  // Encoding gives "<80>" again, the text already stored, so there is no change to queue. The
  // flush above clears the earlier write, which would otherwise still be counted.
  store->SetEncodedText(codec::kAngles, "fuel", "80");
  EXPECT_EQ(store->pendingChanges(), 0u);
}

TEST_F(PrefStoreTest, AFileFarLargerThanAnySaveIsRefusedAsDamaged) {
  const fs::path path = dir_ / "prefs.db";
  {
    auto store = PrefStore::Open(path);
    // 9u << 20 is 9,437,184 bytes. There is no flush: closing the store at the end of the block
    // saves the text, so writing it succeeds and only the next open refuses the file.
    store->SetString("REKT", std::string(9u << 20, 'A'));
  }
  LogCapture log;
  auto store = PrefStore::Open(path);
  EXPECT_FALSE(store->integrityOk());
  EXPECT_NE(store->integrityMessage().find("far larger than any save"), std::string::npos) << store->integrityMessage();
  EXPECT_TRUE(store->Entries().empty());
}

TEST(Printable, ControlCharactersAndBrokenBytesAreEscapedTextIsKept) {
  // Valid UTF-8 text passes unchanged, while control characters and bytes that form no valid
  // character become \xNN. C2 9B is valid UTF-8 but encodes a control character, so it is escaped
  // too. Its literal is split because "31" would otherwise be read as part of the hex escape, and
  // the last case passes its length because a NUL would end the string early.
  const std::pair<std::string, std::string> cases[] = {
      {"plain text 123", "plain text 123"},
      {"کامیون JIhTºH", "کامیون JIhTºH"},
      {"\x1b[2J", "\\x1B[2J"},
      {"bell\x07", "bell\\x07"},
      {"line\nbreak\r", "line\\x0Abreak\\x0D"},
      {"del\x7f", "del\\x7F"},
      {"c1 \xc2\x9b" "31m", "c1 \\xC2\\x9B31m"},
      {"lone \x9b byte", "lone \\x9B byte"},
      {"cut \xd9", "cut \\xD9"},
      {"overlong \xc0\xaf", "overlong \\xC0\\xAF"},
      {std::string("nul\0x", 5), "nul\\x00x"},
  };
  for (const auto& [raw, shown] : cases) EXPECT_EQ(Printable(raw), shown) << shown;
  LogCapture log;
  // The log function must escape its text itself, so callers can pass values straight from a file.
  LogWarning("value \x1b]0;title\x07");
  EXPECT_EQ(log.last(), "value \\x1B]0;title\\x07");
}

}  // namespace
}  // namespace engine
