#include "engine/pref_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <utility>

#include "engine/log.h"

// The file runs in WAL mode with synchronous=NORMAL: a commit is in the WAL before
// COMMIT returns, so a killed process loses at most the frame it was writing. Syncs come
// only from checkpoints, which this store runs itself (Checkpoint): when the WAL passes
// kCheckpointBytes and whenever Sync asks.

namespace engine {
namespace fs = std::filesystem;

namespace {

// New stores use small pages: a frame that changes one entry adds one small WAL frame.
constexpr int kNewStorePageSize = 1024;
// The WAL is checkpointed once it holds this much, and cut back to kWalSizeLimit after,
// so a session needs little free space.
constexpr int kCheckpointBytes = 32 * 1024;
constexpr int kWalSizeLimit = 48 * 1024;
// What one frame's flush may add to the WAL, at most, in the usual run of things.
constexpr int kFrameWalBytes = 8 * 1024;

const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

bool SameValue(const PrefValue& a, const PrefValue& b) {
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a)) {
    return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
  }
  return a == b;
}

std::string ErrorText(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

bool Exec(sqlite3* db, const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message ? message : ErrorText(db);
  sqlite3_free(message);
  return false;
}

SaveProblemKind ProblemOfErrno(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return SaveProblemKind::Full;
    case EACCES:
    case EPERM:
    case EROFS:
    case ENOTDIR:
      return SaveProblemKind::ReadOnly;
    default:
      return SaveProblemKind::Failing;
  }
}

// The save's folders are the player's alone.
bool MakeFolders(const fs::path& dir, int& error) {
  std::error_code ec;
  if (dir.empty() || fs::is_directory(dir, ec)) return true;
  if (dir.has_parent_path() && dir.parent_path() != dir && !MakeFolders(dir.parent_path(), error)) return false;
  if (::mkdir(dir.c_str(), 0700) == 0) return true;
  error = errno;
  if (error == EEXIST && !fs::is_directory(dir, ec)) error = ENOTDIR;  // a file in the way
  return error == EEXIST;
}

// An empty file made owner-only; SQLite gives its -wal and -shm the same mode.
bool MakeOwnerOnlyFile(const fs::path& path, int& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (errno == EEXIST) return true;
    error = errno;
    return false;
  }
  ::close(fd);
  return true;
}

// Files from an older build may be readable by others: the store's files are made the
// player's alone, and so is its folder when it holds nothing else (never a folder the
// player shares with other things). Only what the player owns is changed.
void MakeOwnerOnly(const fs::path& path) {
  auto tighten = [](const fs::path& p, bool folder) {
    struct stat st{};
    if (::lstat(p.c_str(), &st) != 0 || st.st_uid != ::geteuid() || (st.st_mode & 077) == 0) return;
    if ((folder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode)) && ::chmod(p.c_str(), st.st_mode & 07700) == 0) {
      char mode[8];
      std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
      LogInfo("prefs: " + p.string() + " was open to others (" + mode + "); it is the player's alone now");
    }
  };
  tighten(path, false);
  for (const char* suffix : kStoreCompanionSuffixes) tighten(path.string() + suffix, false);

  const fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  const std::string name = path.filename().string();
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().filename().string().rfind(name, 0) != 0) return;  // something else lives there
  }
  if (!ec) tighten(dir, true);
}

// "<name>.damaged-YYYYMMDD-HHMMSS" beside `path`, with "-2", "-3"... when taken.
fs::path DamagedName(const fs::path& path) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = path.filename().string() + ".damaged-" + stamp;
  auto taken = [&](const std::string& name) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(path.parent_path() / name, ec))) return true;
    for (const char* suffix : kStoreCompanionSuffixes) {
      if (fs::exists(fs::symlink_status(path.parent_path() / (name + suffix), ec))) return true;
    }
    return false;
  };
  std::string name = base;
  for (int counter = 2; taken(name); ++counter) name = base + "-" + std::to_string(counter);
  return path.parent_path() / name;
}

}  // namespace

struct PrefStore::Statements {
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;

  ~Statements() {
    for (sqlite3_stmt* s : {begin, commit, rollback, upsert, erase}) sqlite3_finalize(s);
  }
  bool Prepare(sqlite3* db, std::string& error) {
    const std::pair<sqlite3_stmt**, const char*> all[] = {
        {&begin, "BEGIN IMMEDIATE"},
        {&commit, "COMMIT"},
        {&rollback, "ROLLBACK"},
        {&upsert,
         "INSERT INTO prefs(key, kind, ival, fval, tval) VALUES(?1, ?2, ?3, ?4, ?5) "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, ival = excluded.ival, "
         "fval = excluded.fval, tval = excluded.tval"},
        {&erase, "DELETE FROM prefs WHERE key = ?1"},
    };
    for (const auto& [stmt, sql] : all) {
      if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) != SQLITE_OK) {
        error = ErrorText(db);
        return false;
      }
    }
    return true;
  }
};

PrefStore::PrefStore(fs::path path) : path_(std::move(path)) {}

PrefStore::~PrefStore() {
  Sync();
  CloseFile();
}

std::unique_ptr<PrefStore> PrefStore::Open(const fs::path& path) {
  std::unique_ptr<PrefStore> store(new PrefStore(path));
  if (!path.empty()) store->OpenFile(false);
  return store;
}

PrefStore::Reading PrefStore::Read(const fs::path& path) {
  FileReading file = ReadPrefFile(path, false);
  Reading reading;
  reading.verdict = file.verdict;
  reading.problem = std::move(file.problem);
  for (auto& [key, value] : file.entries) reading.entries.push_back(PrefEntry{key, std::move(value)});
  return reading;
}

void PrefStore::CloseFile() {
  statements_.reset();
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  walFrames_ = 0;
}

void PrefStore::SetProblem(SaveProblemKind kind, const std::string& detail) {
  // A save that can be read again is news even while saving stays off: the player has
  // to restart to continue it.
  const bool restartNeeded = kind == SaveProblemKind::NotLoaded && !(problem_ && problem_->kind == kind);
  if (!problem_ || restartNeeded) news_ = SaveNews::Stopped;
  const bool sameAsBefore = problem_ && problem_->kind == kind && problem_->detail == detail;
  problem_ = SaveProblem{kind, detail};
  if (!sameAsBefore) {
    const bool mayWriteLater = fileKnown_ || fileUnseen_;
    LogError("prefs: cannot save to " + path_.string() + " (" + detail + "); progress stays in memory" +
             (mayWriteLater ? " and is saved when writing works again" : ", and the save there is left as it is"));
  }
}

void PrefStore::ClearProblem() {
  if (!problem_) return;
  problem_.reset();
  news_ = stopAnnounced_ ? SaveNews::Resumed : SaveNews::None;
  stopAnnounced_ = false;
  LogInfo("prefs: saving to " + path_.string() + " again");
}

SaveNews PrefStore::TakeSaveNews() {
  const SaveNews news = std::exchange(news_, SaveNews::None);
  if (news == SaveNews::Stopped) stopAnnounced_ = true;
  if (news != SaveNews::None) told_ = ToldNews{news, now_};
  return news;
}

void PrefStore::OpenFile(bool retry) {
  CloseFile();
  int error = 0;
  if (path_.has_parent_path() && !MakeFolders(path_.parent_path(), error)) {
    SetProblem(ProblemOfErrno(error), "cannot create its folder: " + std::error_code(error, std::system_category()).message());
    return;
  }

  FileReading reading = ReadPrefFile(path_, true);
  switch (reading.verdict) {
    case FileVerdict::Damaged:
      if (retry) {
        // Found damaged in the middle of a session: left for the next start to deal with.
        SetProblem(SaveProblemKind::Failing, "the file is damaged: " + reading.problem);
        return;
      }
      integrityOk_ = false;
      integrityMessage_ = reading.problem;
      LogError("prefs: " + path_.string() + " is damaged: " + reading.problem);
      return;
    case FileVerdict::Unreadable:
      // A save we cannot read is never written over: this session stays in memory, and
      // each scene change looks again, in case there turns out to be no save at all.
      if (!retry) {
        fileKnown_ = false;
        fileUnseen_ = true;
      }
      SetProblem(reading.kind.value_or(SaveProblemKind::Unreadable), reading.problem);
      return;
    case FileVerdict::Healthy:
      if (!retry) {
        fileOurs_ = true;
        for (auto& [key, value] : reading.entries) entries_.try_emplace(key, Slot{std::move(value), false, std::nullopt});
        ++keysChanged_;
      } else if (!fileOurs_) {
        // A save this session did not start from: the player's to restart into.
        fileKnown_ = false;
        fileUnseen_ = false;
        SetProblem(SaveProblemKind::NotLoaded, "a save this session did not start from is there now");
        return;
      }
      break;
    case FileVerdict::Missing:
    case FileVerdict::Fresh: {
      if (fileUnseen_) {
        // What could not be seen turns out to hold no save: this session is the save.
        fileKnown_ = true;
        fileUnseen_ = false;
      }
      std::error_code ec;
      if (reading.verdict == FileVerdict::Missing) {
        // A WAL left without its database (the player deleted the file) would be
        // replayed into the new one.
        for (const char* suffix : kStoreCompanionSuffixes) {
          if (fs::remove(path_.string() + suffix, ec)) {
            LogWarning("prefs: removed " + path_.string() + suffix + " left without its database");
          }
        }
      }
      // Whatever memory holds (all of it, when the save vanished meanwhile) goes in.
      if (retry) {
        for (const auto& entry : entries_) dirty_.insert(entry.first);
      }
      break;
    }
  }
  const bool fresh = reading.verdict == FileVerdict::Missing || reading.verdict == FileVerdict::Fresh;
  if (Connect(fresh) && dirty_.empty()) ClearProblem();
}

bool PrefStore::Connect(bool fresh) {
  const std::string where = path_.string();
  auto fail = [&](int code, const std::string& why) {
    CloseFile();
    SetProblem(ProblemOfResult(code).value_or(SaveProblemKind::Failing), why);
    return false;
  };
  int error = 0;
  if (!MakeOwnerOnlyFile(path_, error)) {
    CloseFile();
    SetProblem(ProblemOfErrno(error), "cannot create the file: " + std::error_code(error, std::system_category()).message());
    return false;
  }
  const int opened = sqlite3_open_v2(where.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
  if (opened != SQLITE_OK) return fail(db_ ? sqlite3_extended_errcode(db_) : opened, ErrorText(db_));
  sqlite3_extended_result_codes(db_, 1);
  if (sqlite3_db_readonly(db_, "main") == 1) return fail(SQLITE_READONLY, "the file cannot be written");
  sqlite3_busy_timeout(db_, 2000);

  std::string sqlError;
  if (fresh) {
    const std::string pageSize = "PRAGMA page_size=" + std::to_string(kNewStorePageSize);
    if (!Exec(db_, pageSize.c_str(), sqlError)) return fail(sqlite3_extended_errcode(db_), sqlError);
  }
  {
    sqlite3_stmt* wal = nullptr;
    sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &wal, nullptr);
    const int rc = wal ? sqlite3_step(wal) : SQLITE_ERROR;
    const std::string mode =
        rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(wal, 0)) : std::string();
    const std::string why = ErrorText(db_);
    sqlite3_finalize(wal);
    if (rc != SQLITE_ROW) return fail(sqlite3_extended_errcode(db_), "cannot switch to WAL: " + why);
    if (mode != "wal") {
      // Still safe against a killed process with a rollback journal, just slower.
      LogWarning("prefs: " + where + " runs in journal mode " + mode + " instead of WAL");
    }
  }
  MakeOwnerOnly(path_);  // with WAL on, its -wal and -shm are there too
  const std::string settings = "PRAGMA synchronous=NORMAL; PRAGMA journal_size_limit=" + std::to_string(kWalSizeLimit);
  if (!Exec(db_, settings.c_str(), sqlError)) return fail(sqlite3_extended_errcode(db_), sqlError);
  if (fresh) {
    const std::string create = std::string("BEGIN IMMEDIATE; ") + kPrefCreateTable +
                               "; PRAGMA user_version=" + std::to_string(kPrefSchemaVersion) + "; COMMIT";
    if (!Exec(db_, create.c_str(), sqlError)) {
      const int code = sqlite3_extended_errcode(db_);
      if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK", sqlError);
      return fail(code, "cannot create the table: " + sqlError);
    }
  }
  // This store checkpoints itself; the hook replaces SQLite's automatic checkpoints.
  sqlite3_wal_hook(
      db_,
      [](void* self, sqlite3*, const char*, int frames) {
        static_cast<PrefStore*>(self)->walFrames_ = frames;
        return SQLITE_OK;
      },
      this);
  statements_ = std::make_unique<Statements>();
  if (!statements_->Prepare(db_, sqlError)) return fail(sqlite3_extended_errcode(db_), sqlError);
  {
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db_, "PRAGMA page_size", -1, &q, nullptr);
    pageSize_ = q && sqlite3_step(q) == SQLITE_ROW ? sqlite3_column_int(q, 0) : kNewStorePageSize;
    sqlite3_finalize(q);
  }
  // Waiting for another process's lock is fine while opening, never during a frame: a
  // busy flush keeps its entries and tries again at the end of the next frame.
  sqlite3_busy_timeout(db_, 0);
  fileOurs_ = true;
  return true;
}

int32_t PrefStore::GetInt(const std::string& key) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return 0;
  const int32_t* v = std::get_if<int32_t>(&it->second.value);
  return v ? *v : 0;
}

float PrefStore::GetFloat(const std::string& key) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return 0.0f;
  const float* v = std::get_if<float>(&it->second.value);
  return v ? *v : 0.0f;
}

const std::string& PrefStore::GetString(const std::string& key) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return EmptyText();
  const std::string* v = std::get_if<std::string>(&it->second.value);
  return v ? *v : EmptyText();
}

bool PrefStore::HasKey(const std::string& key) const { return entries_.find(key) != entries_.end(); }

void PrefStore::Set(const std::string& key, Value value) {
  const auto it = entries_.find(key);
  if (it != entries_.end()) {
    if (SameValue(it->second.value, value)) return;
    it->second.value = std::move(value);
    it->second.decodedValid = false;
  } else {
    entries_.emplace(key, Slot{std::move(value), false, std::nullopt});
    ++keysChanged_;
  }
  dirty_.insert(key);
}

void PrefStore::SetInt(const std::string& key, int32_t value) { Set(key, value); }
void PrefStore::SetFloat(const std::string& key, float value) { Set(key, value); }
void PrefStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

void PrefStore::DeleteKey(const std::string& key) {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return;
  entries_.erase(it);
  ++keysChanged_;
  dirty_.insert(key);
}

// Memory mirrors the file, so wiping every key in memory and marking each one dirty
// removes them all from the file at the next flush, in the same single transaction as
// the rest of the frame's changes.
void PrefStore::DeleteAll() {
  for (const auto& entry : entries_) dirty_.insert(entry.first);
  entries_.clear();
  ++keysChanged_;
}

const PrefStore::EncodedKey& PrefStore::Encoded(const TextCodec& codec, const std::string& key) const {
  if (codec_ != &codec) {
    codec_ = &codec;
    encodedKeys_.clear();
    for (const auto& entry : entries_) entry.second.decodedValid = false;
  }
  auto it = encodedKeys_.find(key);
  if (it == encodedKeys_.end()) it = encodedKeys_.emplace(key, EncodedKey{codec.encode(key), nullptr, ~uint64_t{0}}).first;
  const EncodedKey& encoded = it->second;
  if (encoded.seen != keysChanged_) {
    const auto entry = entries_.find(encoded.stored);
    encoded.slot = entry == entries_.end() ? nullptr : &entry->second;
    encoded.seen = keysChanged_;
  }
  return encoded;
}

std::optional<std::string> PrefStore::ReadEncodedText(const TextCodec& codec, const std::string& key) const {
  const Slot* slot = Encoded(codec, key).slot;
  const std::string* text = slot ? std::get_if<std::string>(&slot->value) : nullptr;
  if (!text) return codec.decode(EmptyText());
  if (!slot->decodedValid) {
    slot->decoded = codec.decode(*text);
    slot->decodedValid = true;
  }
  return slot->decoded;
}

void PrefStore::SetEncodedText(const TextCodec& codec, const std::string& key, const std::string& value) {
  // The encoded key lives in encodedKeys_, which Set does not touch.
  Set(Encoded(codec, key).stored, codec.encode(value));
}

bool PrefStore::WriteDirty() {
  std::string failure;
  int failureCode = SQLITE_OK;
  auto run = [&](sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW && failure.empty()) {
      failure = ErrorText(db_);
      failureCode = sqlite3_extended_errcode(db_);
    }
    sqlite3_reset(stmt);
    return failure.empty();
  };

  Statements& s = *statements_;
  if (run(s.begin)) {
    for (const std::string& key : dirty_) {
      const auto it = entries_.find(key);
      sqlite3_stmt* stmt = it == entries_.end() ? s.erase : s.upsert;
      sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (it != entries_.end()) {  // unbound columns are NULL, see clear_bindings below
        const Value& value = it->second.value;
        if (const int32_t* i = std::get_if<int32_t>(&value)) {
          sqlite3_bind_int64(s.upsert, 2, kStoredInt);
          sqlite3_bind_int64(s.upsert, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
          sqlite3_bind_int64(s.upsert, 2, kStoredFloat);
          sqlite3_bind_int64(s.upsert, 3, std::bit_cast<int32_t>(*f));
          if (!std::isnan(*f)) sqlite3_bind_double(s.upsert, 4, *f);
        } else {
          const std::string& text = std::get<std::string>(value);
          sqlite3_bind_int64(s.upsert, 2, kStoredText);
          sqlite3_bind_text(s.upsert, 5, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
      }
      const bool ok = run(stmt);
      sqlite3_clear_bindings(stmt);  // the bound texts point into memory that may move
      if (!ok) break;
    }
    if (failure.empty()) run(s.commit);
  }

  if (failure.empty()) {
    if (failedFlushes_ > 0) {
      LogInfo("prefs: saved to " + path_.string() + " again after " + std::to_string(failedFlushes_) +
              " failed attempts");
    }
    failedFlushes_ = 0;
    dirty_.clear();
    if (!unsynced_) firstUnsyncedAt_ = now_;
    unsynced_ = true;
    return true;
  }
  if (!sqlite3_get_autocommit(db_)) {
    sqlite3_step(s.rollback);
    sqlite3_reset(s.rollback);
  }
  if (const auto kind = ProblemOfResult(failureCode)) {
    // The device cannot take writes now: stop trying every frame, try again at Sync.
    CloseFile();
    SetProblem(*kind, failure);
    return false;
  }
  // Once per run of failures: the game flushes every frame.
  if (failedFlushes_++ == 0) {
    LogError("prefs: cannot save " + std::to_string(dirty_.size()) + " changed entries to " +
             path_.string() + " (" + failure + "); keeping them to retry at the next flush");
  }
  return false;
}

void PrefStore::Flush() {
  if (dirty_.empty()) return;
  if (path_.empty()) {
    dirty_.clear();
    return;
  }
  // Damaged or unusable file: the changes stay in memory (and pending) until a fresh
  // store replaces it or Sync finds the file writable again.
  if (!db_ || !statements_) return;
  if (!WriteDirty()) return;
  ClearProblem();
  if (static_cast<long long>(walFrames_) * pageSize_ >= kCheckpointBytes) Checkpoint();
}

bool PrefStore::Checkpoint() {
  int logFrames = 0, copied = 0;
  const int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
  if (rc != SQLITE_OK || copied < logFrames) {
    // Another reader holds old pages, or the device refuses: the data stays in the WAL,
    // and the next checkpoint tries again.
    return false;
  }
  walFrames_ = 0;
  unsynced_ = false;
  ++syncs_;
  return true;
}

void PrefStore::EndFrame(double now) {
  now_ = now;
  Flush();
  // A store that cannot write tries again at the next scene change, not every frame.
  if (!problem_ && unsynced_ && now - firstUnsyncedAt_ >= kSyncInterval) Sync();
}

bool PrefStore::SyncDueWithin(double seconds) const {
  if (!db_ || problem_ || !unsynced_) return false;
  return now_ + seconds - firstUnsyncedAt_ >= kSyncInterval ||
         static_cast<long long>(walFrames_) * pageSize_ + kFrameWalBytes >= kCheckpointBytes;
}

void PrefStore::Sync() {
  if (path_.empty()) {
    dirty_.clear();
    return;
  }
  if (!integrityOk_) return;  // nothing is written until the damaged file is kept aside
  if ((!db_ || problem_) && (fileKnown_ || fileUnseen_)) OpenFile(true);
  Flush();
  if (db_ && unsynced_) Checkpoint();
}

std::vector<PrefEntry> PrefStore::Entries() const {
  std::vector<PrefEntry> all;
  all.reserve(entries_.size());
  for (const auto& [key, slot] : entries_) all.push_back(PrefEntry{key, slot.value});
  std::sort(all.begin(), all.end(), [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
  return all;
}

fs::path PrefStore::QuarantineDamaged() {
  if (path_.empty()) return {};
  CloseFile();

  const fs::path damaged = DamagedName(path_);
  std::error_code ec;
  fs::path kept;
  if (fs::exists(fs::symlink_status(path_, ec))) {
    fs::rename(path_, damaged, ec);
    if (ec) {
      LogError("prefs: cannot move " + path_.string() + " aside: " + ec.message());
      integrityOk_ = false;
      integrityMessage_ = "cannot move the damaged file aside: " + ec.message();
      return {};
    }
    kept = damaged;
  }
  // The companions go along: a stale WAL left beside the fresh file would be replayed
  // into it.
  for (const char* suffix : kStoreCompanionSuffixes) {
    const fs::path companion = path_.string() + suffix;
    if (!fs::exists(fs::symlink_status(companion, ec))) continue;
    fs::rename(companion, damaged.string() + suffix, ec);
    if (ec && !fs::remove(companion, ec)) {
      LogError("prefs: cannot move " + companion.string() + " aside: " + ec.message());
      integrityOk_ = false;
      integrityMessage_ = "cannot move " + companion.string() + " aside";
      return kept;
    }
  }

  integrityOk_ = true;
  integrityMessage_.clear();
  OpenFile(false);
  // Whatever the player changed since the damaged file was opened goes into the new file.
  for (const auto& entry : entries_) dirty_.insert(entry.first);
  return kept;
}

fs::path DefaultPrefsPath() {
  // XDG: an unset, empty or relative XDG_DATA_HOME is ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "kamion" / "prefs.db";
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".local" / "share" / "kamion" / "prefs.db";
  return fs::path(".") / "kamion-prefs.db";
}

void RemoveStoreFiles(const fs::path& path) {
  // Only files: a folder, a FIFO or a device in the save's place is not a save.
  auto removeFile = [](const fs::path& file) {
    std::error_code ec;
    if (fs::is_regular_file(fs::status(file, ec))) fs::remove(file, ec);
  };
  removeFile(path);
  for (const char* suffix : kStoreCompanionSuffixes) removeFile(path.string() + suffix);
}

}  // namespace engine
