#include "engine/pref_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <map>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/log.h"

// File layout: one table, one row per key.
//   prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, ival INTEGER, fval REAL, tval TEXT)
//   kind 0 = int   : ival holds the value.
//   kind 1 = float : ival holds the 32 bits of the float (so -0.0, NaN and every payload
//                    come back exactly); fval holds the same number for people reading the
//                    file with other tools (NULL for NaN, which SQLite cannot store).
//   kind 2 = text  : tval holds the UTF-8 text.
// PRAGMA user_version carries kSchemaVersion. The file runs in WAL mode with
// synchronous=NORMAL: a commit is in the WAL before COMMIT returns, so a killed process
// loses at most the frame it was writing; only a power cut could lose more.

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr int kSchemaVersion = 1;
// Waiting for another process's lock is fine while opening, never during a frame: a
// busy flush keeps its entries and tries again at the end of the next frame.
constexpr int kOpenBusyTimeoutMs = 2000;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ival INTEGER, fval REAL, tval TEXT)";

struct ColumnShape {
  const char* name;
  const char* type;
  bool primaryKey;
};
constexpr ColumnShape kColumns[] = {
    {"key", "TEXT", true},   {"kind", "INTEGER", false}, {"ival", "INTEGER", false},
    {"fval", "REAL", false}, {"tval", "TEXT", false},
};

enum StoredKind : int64_t { kStoredInt = 0, kStoredFloat = 1, kStoredText = 2 };

const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

bool SameValue(const std::variant<int32_t, float, std::string>& a,
               const std::variant<int32_t, float, std::string>& b) {
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a)) {
    return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
  }
  return a == b;
}

std::string ErrorText(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// A prepared statement that finalizes itself; used for the one-off queries of Open.
class Query {
 public:
  Query(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
  }
  ~Query() { sqlite3_finalize(stmt_); }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  bool ok() const { return stmt_ != nullptr; }
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
  sqlite3_stmt* get() const { return stmt_; }
  std::string Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                : std::string();
  }
  std::string Error() const { return ErrorText(db_); }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

bool Exec(sqlite3* db, const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message ? message : ErrorText(db);
  sqlite3_free(message);
  return false;
}

std::string Quoted(const std::string& key) { return "'" + key + "'"; }

// Turns one row of the table into a value, or says what is wrong with it.
bool ReadRow(sqlite3_stmt* row, std::string& key, std::variant<int32_t, float, std::string>& value,
             std::string& problem) {
  if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
    problem = "an entry has a key that is not text";
    return false;
  }
  key.assign(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)),
             static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
  const int64_t kind = sqlite3_column_int64(row, 1);
  auto int32Column = [&](int column, int32_t& out) {
    if (sqlite3_column_type(row, column) != SQLITE_INTEGER) return false;
    const int64_t v = sqlite3_column_int64(row, column);
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
      return false;
    }
    out = static_cast<int32_t>(v);
    return true;
  };
  if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) {
    problem = "entry " + Quoted(key) + " has no valid kind";
    return false;
  }
  switch (kind) {
    case kStoredInt: {
      int32_t v = 0;
      if (!int32Column(2, v)) {
        problem = "int entry " + Quoted(key) + " does not hold a 32-bit integer";
        return false;
      }
      value = v;
      return true;
    }
    case kStoredFloat: {
      int32_t bits = 0;
      if (!int32Column(2, bits)) {
        problem = "float entry " + Quoted(key) + " does not hold 32 float bits";
        return false;
      }
      const float f = std::bit_cast<float>(bits);
      const int shown = sqlite3_column_type(row, 3);
      const bool agrees =
          std::isnan(f) ? shown == SQLITE_NULL
                        : (shown == SQLITE_FLOAT || shown == SQLITE_INTEGER) &&
                              static_cast<float>(sqlite3_column_double(row, 3)) == f;
      if (!agrees) {
        problem = "float entry " + Quoted(key) + " has a readable value that disagrees with its bits";
        return false;
      }
      value = f;
      return true;
    }
    case kStoredText:
      if (sqlite3_column_type(row, 4) != SQLITE_TEXT) {
        problem = "text entry " + Quoted(key) + " holds no text";
        return false;
      }
      value = std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, 4)),
                          static_cast<std::size_t>(sqlite3_column_bytes(row, 4)));
      return true;
    default:
      problem = "entry " + Quoted(key) + " has unknown kind " + std::to_string(kind);
      return false;
  }
}

// Reads the whole file without writing to it. Returns false with a reason when the file
// is not a healthy store of ours; `fresh` is set for a file with nothing in it yet.
bool InspectFile(sqlite3* db, std::map<std::string, std::variant<int32_t, float, std::string>,
                                       std::less<>>& loaded,
                 bool& fresh, std::string& problem) {
  fresh = false;
  int64_t version = 0;
  {
    Query q(db, "PRAGMA user_version");
    if (q.Step() != SQLITE_ROW) {
      problem = (sqlite3_errcode(db) & 0xff) == SQLITE_NOTADB
                    ? "not an SQLite database (" + q.Error() + ")"
                    : "damaged database (" + q.Error() + ")";
      return false;
    }
    version = sqlite3_column_int64(q.get(), 0);
  }
  {
    Query q(db, "PRAGMA integrity_check");
    const int rc = q.Step();
    if (rc != SQLITE_ROW) {
      problem = "damaged database, SQLite's integrity check stopped (" + q.Error() + ")";
      return false;
    }
    if (q.Text(0) != "ok") {
      // The first findings are enough to tell what happened; a report can run long.
      std::string findings;
      int shown = 0;
      for (int row = rc; row == SQLITE_ROW && shown < 2; row = q.Step()) {
        const std::string report = q.Text(0);
        std::size_t start = 0;
        while (start < report.size() && shown < 2) {
          std::size_t end = report.find('\n', start);
          if (end == std::string::npos) end = report.size();
          const std::string line = report.substr(start, end - start);
          start = end + 1;
          if (line.empty() || line.rfind("***", 0) == 0) continue;  // "*** in database main ***"
          findings += (shown++ ? "; " : "") + line;
        }
      }
      problem = "damaged database, SQLite's integrity check says: " + findings;
      return false;
    }
  }
  std::string objects;
  int objectCount = 0;
  {
    Query q(db, "SELECT name FROM sqlite_master ORDER BY name");
    int rc;
    while ((rc = q.Step()) == SQLITE_ROW) {
      if (objectCount++ < 5) objects += (objects.empty() ? "" : ", ") + q.Text(0);
    }
    if (rc != SQLITE_DONE) {
      problem = "cannot list the tables (" + q.Error() + ")";
      return false;
    }
  }
  if (version == 0 && objectCount == 0) {
    fresh = true;
    return true;
  }
  if (version != kSchemaVersion) {
    problem = version == 0 ? "not a Kamion preference store (no schema version; holds: " + objects + ")"
                           : "schema version " + std::to_string(version) + ", this game reads version " +
                                 std::to_string(kSchemaVersion);
    return false;
  }
  {
    Query q(db, "PRAGMA table_info(prefs)");
    std::size_t column = 0;
    int rc;
    while ((rc = q.Step()) == SQLITE_ROW) {
      const std::string name = q.Text(1);
      const std::string type = q.Text(2);
      const bool pk = sqlite3_column_int(q.get(), 5) != 0;
      if (column >= std::size(kColumns) || name != kColumns[column].name ||
          type != kColumns[column].type || pk != kColumns[column].primaryKey) {
        problem = "table prefs has an unexpected column " + Quoted(name) + " " + type;
        return false;
      }
      ++column;
    }
    if (rc != SQLITE_DONE) {
      problem = "cannot read the layout of table prefs (" + q.Error() + ")";
      return false;
    }
    if (column == 0) {
      problem = "table prefs is missing";
      return false;
    }
    if (column != std::size(kColumns)) {
      problem = "table prefs lacks column " + Quoted(kColumns[column].name);
      return false;
    }
  }
  Query q(db, "SELECT key, kind, ival, fval, tval FROM prefs");
  if (!q.ok()) {
    problem = "cannot read table prefs (" + q.Error() + ")";
    return false;
  }
  int rc;
  std::string key;
  std::variant<int32_t, float, std::string> value;
  while ((rc = q.Step()) == SQLITE_ROW) {
    if (!ReadRow(q.get(), key, value, problem)) return false;
    loaded.insert_or_assign(key, std::move(value));
  }
  if (rc != SQLITE_DONE) {
    problem = "cannot read table prefs (" + q.Error() + ")";
    return false;
  }
  return true;
}

enum class Verdict { Healthy, Fresh, Damaged, Unreadable };

// Checks the file at `path` and loads its entries, through a read-only connection that
// never checkpoints: SQLite must not tidy away (or write into) the -wal of a damaged
// file before it is kept aside.
Verdict InspectPath(const fs::path& path,
                    std::map<std::string, std::variant<int32_t, float, std::string>, std::less<>>& loaded,
                    std::string& problem) {
  std::error_code ec;
  const auto status = fs::status(path, ec);
  if (!fs::exists(status)) return Verdict::Fresh;
  if (!fs::is_regular_file(status)) {
    problem = "not a file";
    return Verdict::Damaged;
  }
  if (fs::file_size(path, ec) > 0) {
    // Files without SQLite's header never reach SQLite, which would otherwise delete
    // the -wal beside them on close.
    static constexpr char kMagic[] = "SQLite format 3";  // with its NUL: 16 bytes
    char head[sizeof kMagic] = {};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
      problem = "cannot read it";
      return Verdict::Unreadable;
    }
    const std::size_t got = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    if (got != sizeof head || std::memcmp(head, kMagic, sizeof kMagic) != 0) {
      problem = "not an SQLite database (no SQLite header)";
      return Verdict::Damaged;
    }
  }

  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    problem = ErrorText(db);
    sqlite3_close_v2(db);
    return Verdict::Unreadable;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(db, kOpenBusyTimeoutMs);
  bool fresh = false;
  const bool ok = InspectFile(db, loaded, fresh, problem);
  sqlite3_close_v2(db);
  if (!ok) return Verdict::Damaged;
  return fresh ? Verdict::Fresh : Verdict::Healthy;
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
  Flush();
  CloseFile();
}

std::unique_ptr<PrefStore> PrefStore::Open(const fs::path& path) {
  std::unique_ptr<PrefStore> store(new PrefStore(path));
  if (!path.empty()) store->OpenFile();
  return store;
}

void PrefStore::CloseFile() {
  statements_.reset();
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void PrefStore::OpenFile() {
  CloseFile();
  const std::string where = path_.string();
  // A place we cannot write to is no damage: the game then runs on what memory holds.
  auto unusable = [&](const std::string& why) {
    CloseFile();
    LogError("prefs: cannot use " + where + " (" + why + "); settings of this session will not be saved");
  };

  std::error_code ec;
  if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), ec);
  if (ec) return unusable("cannot create its folder: " + ec.message());

  std::map<std::string, Value, std::less<>> loaded;
  std::string problem;
  const Verdict verdict = InspectPath(path_, loaded, problem);
  if (verdict == Verdict::Unreadable) return unusable(problem);
  if (verdict == Verdict::Damaged) {
    integrityOk_ = false;
    integrityMessage_ = problem;
    LogError("prefs: " + where + " is damaged: " + problem);
    return;
  }
  const bool fresh = verdict == Verdict::Fresh;
  if (fresh && !fs::exists(path_, ec)) {
    // A WAL left without its database (the player deleted the file) would be replayed
    // into the new one.
    for (const char* suffix : kStoreCompanionSuffixes) {
      if (fs::remove(path_.string() + suffix, ec)) {
        LogWarning("prefs: removed " + path_.string() + suffix + " left without its database");
      }
    }
  }
  for (auto& [key, value] : loaded) entries_.try_emplace(key, std::move(value));

  if (sqlite3_open_v2(where.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    return unusable(ErrorText(db_));
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kOpenBusyTimeoutMs);

  std::string error;
  {
    Query wal(db_, "PRAGMA journal_mode=WAL");
    if (wal.Step() != SQLITE_ROW) return unusable("cannot switch to WAL: " + wal.Error());
    if (wal.Text(0) != "wal") {
      // Still safe against a killed process with a rollback journal, just slower.
      LogWarning("prefs: " + where + " runs in journal mode " + wal.Text(0) + " instead of WAL");
    }
  }
  if (!Exec(db_, "PRAGMA synchronous=NORMAL", error)) return unusable(error);
  if (fresh) {
    const std::string create = std::string("BEGIN IMMEDIATE; ") + kCreateTable +
                               "; PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; COMMIT";
    if (!Exec(db_, create.c_str(), error)) return unusable("cannot create the table: " + error);
  }
  statements_ = std::make_unique<Statements>();
  if (!statements_->Prepare(db_, error)) return unusable(error);
  sqlite3_busy_timeout(db_, 0);
}

int32_t PrefStore::GetInt(const std::string& key) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return 0;
  const int32_t* v = std::get_if<int32_t>(&it->second);
  return v ? *v : 0;
}

float PrefStore::GetFloat(const std::string& key) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return 0.0f;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : 0.0f;
}

const std::string& PrefStore::GetString(const std::string& key) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return EmptyText();
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : EmptyText();
}

bool PrefStore::HasKey(const std::string& key) const { return entries_.find(key) != entries_.end(); }

void PrefStore::Set(const std::string& key, Value value) {
  const auto it = entries_.find(key);
  if (it != entries_.end()) {
    if (SameValue(it->second, value)) return;
    it->second = std::move(value);
  } else {
    entries_.emplace(key, std::move(value));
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
  dirty_.insert(key);
}

// Memory mirrors the file, so wiping every key in memory and marking each one dirty
// removes them all from the file at the next flush, in the same single transaction as
// the rest of the frame's changes.
void PrefStore::DeleteAll() {
  for (const auto& entry : entries_) dirty_.insert(entry.first);
  entries_.clear();
}

void PrefStore::Flush() {
  if (dirty_.empty()) return;
  if (path_.empty()) {
    dirty_.clear();
    return;
  }
  // Damaged or unusable file: the changes stay in memory (and pending) until a fresh
  // store replaces it.
  if (!db_ || !statements_) return;

  std::string failure;
  auto run = [&](sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW && failure.empty()) failure = ErrorText(db_);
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
        const Value& value = it->second;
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
    return;
  }
  if (!sqlite3_get_autocommit(db_)) {
    sqlite3_step(s.rollback);
    sqlite3_reset(s.rollback);
  }
  // Once per run of failures: the game flushes every frame.
  if (failedFlushes_++ == 0) {
    LogError("prefs: cannot save " + std::to_string(dirty_.size()) + " changed entries to " +
             path_.string() + " (" + failure + "); keeping them to retry at the next flush");
  }
}

std::vector<PrefEntry> PrefStore::Entries() const {
  std::vector<PrefEntry> all;
  all.reserve(entries_.size());
  for (const auto& [key, value] : entries_) all.push_back(PrefEntry{key, value});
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
  OpenFile();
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
  std::error_code ec;
  fs::remove(path, ec);
  for (const char* suffix : kStoreCompanionSuffixes) fs::remove(path.string() + suffix, ec);
}

}  // namespace engine
