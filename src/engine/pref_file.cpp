#include "engine/pref_file.h"

#include <sqlite3.h>

#include <bit>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {

// Waiting for another process's lock is fine while opening, never during a frame.
constexpr int kOpenBusyTimeoutMs = 2000;

struct ColumnShape {
  const char* name;
  const char* type;
  bool primaryKey;
};
constexpr ColumnShape kColumns[] = {
    {"key", "TEXT", true},   {"kind", "INTEGER", false}, {"ival", "INTEGER", false},
    {"fval", "REAL", false}, {"tval", "TEXT", false},
};

std::string ErrorText(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }
std::string Quoted(const std::string& key) { return "'" + key + "'"; }

// A prepared statement that finalizes itself.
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
  int Step() { return stmt_ ? sqlite3_step(stmt_) : sqlite3_extended_errcode(db_); }
  sqlite3_stmt* get() const { return stmt_; }
  std::string Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                : std::string();
  }
  std::string Error() const { return ErrorText(db_); }
  int Code() const { return sqlite3_extended_errcode(db_); }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// Turns one row of the table into a value, or says what is wrong with it.
bool ReadRow(sqlite3_stmt* row, std::string& key, PrefValue& value, std::string& problem) {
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

// What went wrong inside SQLite: damage, or a device that cannot serve the read now.
FileReading Failed(int code, const std::string& what) {
  FileReading r;
  if (IsDamageResult(code)) {
    r.verdict = FileVerdict::Damaged;
    r.problem = (code & 0xff) == SQLITE_NOTADB ? "not an SQLite database (" + what + ")"
                                               : "damaged database (" + what + ")";
  } else {
    r.verdict = FileVerdict::Unreadable;
    r.problem = what;
    r.kind = ProblemOfResult(code).value_or(SaveProblemKind::Unreadable);
  }
  return r;
}

FileReading DamagedBecause(std::string problem) {
  FileReading r;
  r.verdict = FileVerdict::Damaged;
  r.problem = std::move(problem);
  return r;
}

// Reads the whole file through `db`: SQLite's integrity check, our schema, every row.
FileReading InspectFile(sqlite3* db) {
  int64_t version = 0;
  {
    Query q(db, "PRAGMA user_version");
    if (q.Step() != SQLITE_ROW) return Failed(q.Code(), q.Error());
    version = sqlite3_column_int64(q.get(), 0);
  }
  {
    Query q(db, "PRAGMA integrity_check");
    const int rc = q.Step();
    if (rc != SQLITE_ROW) {
      FileReading r = Failed(q.Code(), q.Error());
      if (r.verdict == FileVerdict::Damaged) {
        r.problem = "damaged database, SQLite's integrity check stopped (" + q.Error() + ")";
      }
      return r;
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
      return DamagedBecause("damaged database, SQLite's integrity check says: " + findings);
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
    if (rc != SQLITE_DONE) return Failed(q.Code(), "cannot list the tables: " + q.Error());
  }
  if (version == 0 && objectCount == 0) {
    FileReading r;
    r.verdict = FileVerdict::Fresh;
    return r;
  }
  if (version > kPrefSchemaVersion) {
    // A player back on an older build: the save is theirs, just not for this version.
    FileReading r;
    r.verdict = FileVerdict::Unreadable;
    r.kind = SaveProblemKind::Newer;
    r.problem = "saved by a newer version of the game (schema version " + std::to_string(version) +
                ", this game reads version " + std::to_string(kPrefSchemaVersion) + ")";
    return r;
  }
  if (version != kPrefSchemaVersion) {
    return DamagedBecause(version == 0 ? "not a Kamion preference store (no schema version; holds: " +
                                             objects + ")"
                                       : "schema version " + std::to_string(version) +
                                             ", this game reads version " + std::to_string(kPrefSchemaVersion));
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
        return DamagedBecause("table prefs has an unexpected column " + Quoted(name) + " " + type);
      }
      ++column;
    }
    if (rc != SQLITE_DONE) return Failed(q.Code(), "cannot read the layout of table prefs: " + q.Error());
    if (column == 0) return DamagedBecause("table prefs is missing");
    if (column != std::size(kColumns)) {
      return DamagedBecause("table prefs lacks column " + Quoted(kColumns[column].name));
    }
  }
  FileReading r;
  Query q(db, "SELECT key, kind, ival, fval, tval FROM prefs");
  if (!q.ok()) return Failed(q.Code(), "cannot read table prefs: " + q.Error());
  int rc;
  std::string key;
  PrefValue value;
  while ((rc = q.Step()) == SQLITE_ROW) {
    if (!ReadRow(q.get(), key, value, r.problem)) return DamagedBecause(r.problem);
    r.entries.insert_or_assign(key, std::move(value));
  }
  if (rc != SQLITE_DONE) return Failed(q.Code(), "cannot read table prefs: " + q.Error());
  r.verdict = FileVerdict::Healthy;
  return r;
}

// "file:" URI of a path, for opening options SQLite only takes that way.
std::string FileUri(const fs::path& path, const char* query) {
  std::string uri = "file:";
  for (unsigned char c : fs::absolute(path).string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      uri += hex;
    }
  }
  return uri + "?" + query;
}

// One connection that only reads; it never checkpoints, so SQLite cannot tidy away (or
// write into) the -wal of a damaged file before it is kept aside.
FileReading InspectThrough(const std::string& name, int flags, bool exclusive) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    FileReading r = Failed(db ? sqlite3_extended_errcode(db) : rc, ErrorText(db));
    sqlite3_close_v2(db);
    return r;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // The exclusive try gives way at once to a process that has the file open; the shared
  // read after it waits for that process's commit to end.
  sqlite3_busy_timeout(db, exclusive ? 0 : kOpenBusyTimeoutMs);
  FileReading r;
  if ((flags & SQLITE_OPEN_READWRITE) && sqlite3_db_readonly(db, "main") == 1) {
    r = Failed(SQLITE_READONLY, "the file cannot be written");
  } else {
    // Exclusive locking keeps the WAL index in memory: the check needs no -shm file,
    // which a nearly full device could not hold.
    char* error = nullptr;
    if (exclusive && sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, &error) != SQLITE_OK) {
      r = Failed(sqlite3_extended_errcode(db), error ? error : ErrorText(db));
    } else {
      r = InspectFile(db);
    }
    sqlite3_free(error);
  }
  sqlite3_close_v2(db);
  return r;
}

}  // namespace

const char* KindOfPath(fs::file_type type) {
  switch (type) {
    case fs::file_type::regular: return "a file";
    case fs::file_type::directory: return "a folder";
    case fs::file_type::fifo: return "a FIFO";
    case fs::file_type::socket: return "a socket";
    case fs::file_type::block:
    case fs::file_type::character: return "a device";
    case fs::file_type::symlink: return "a symlink";
    case fs::file_type::not_found: return "nothing";
    default: return "something else";
  }
}

bool IsDamageResult(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::optional<SaveProblemKind> ProblemOfResult(int code) {
  switch (code & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return std::nullopt;
    case SQLITE_FULL:
      return SaveProblemKind::Full;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return SaveProblemKind::ReadOnly;
    case SQLITE_IOERR:
      // SQLite reports a -shm that cannot grow this way; it is nearly always space.
      return code == SQLITE_IOERR_SHMSIZE ? SaveProblemKind::Full : SaveProblemKind::Failing;
    default:
      return SaveProblemKind::Failing;
  }
}

FileReading ReadPrefFile(const fs::path& path, bool mayRecover) {
  std::error_code ec;
  const auto status = fs::status(path, ec);
  if (ec && ec != std::errc::no_such_file_or_directory) {
    FileReading r;
    r.verdict = FileVerdict::Unreadable;
    r.kind = SaveProblemKind::Unreadable;
    r.problem = ec.message();
    return r;
  }
  if (!fs::exists(status)) return {};
  if (!fs::is_regular_file(status)) {
    // A folder, a FIFO, a device: whatever it is, it is not a save to move aside.
    FileReading r;
    r.verdict = FileVerdict::Unreadable;
    r.kind = SaveProblemKind::Unreadable;
    r.problem = std::string("not a file but ") + KindOfPath(status.type());
    return r;
  }

  const std::uintmax_t size = fs::file_size(path, ec);
  std::uintmax_t walSize = fs::file_size(path.string() + "-wal", ec);
  if (ec) walSize = 0;
  const std::uintmax_t total = size + walSize;
  if (total > kMaxStoreBytes) {
    return DamagedBecause("far larger than any save (" + std::to_string(total) + " bytes)");
  }
  if (size == 0) {
    FileReading r;
    r.verdict = FileVerdict::Fresh;
    return r;
  }
  {
    // Files without SQLite's header never reach SQLite, which would otherwise delete
    // the -wal beside them on close.
    static constexpr char kMagic[] = "SQLite format 3";  // with its NUL: 16 bytes
    char head[sizeof kMagic] = {};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
      FileReading r;
      r.verdict = FileVerdict::Unreadable;
      r.kind = SaveProblemKind::Unreadable;
      r.problem = std::string("cannot read it: ") + std::strerror(errno);
      return r;
    }
    const std::size_t got = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    if (got != sizeof head || std::memcmp(head, kMagic, sizeof kMagic) != 0) {
      return DamagedBecause("not an SQLite database (no SQLite header)");
    }
  }
  // Read through, or read and found to be for a newer game: no other way reads it better.
  auto settled = [](const FileReading& r) {
    return r.verdict != FileVerdict::Unreadable || r.kind == SaveProblemKind::Newer;
  };
  if (mayRecover) {
    // A read-write connection finishes what a killed first start left behind (a hot
    // rollback journal), which a read-only one cannot.
    const fs::path wal = path.string() + "-wal";
    const bool walThere = fs::exists(fs::symlink_status(wal, ec));
    FileReading r = InspectThrough(path.string(), SQLITE_OPEN_READWRITE, true);
    // A newer game's save is left as it was found: without the empty WAL the look made.
    if (r.kind == SaveProblemKind::Newer && !walThere && fs::file_size(wal, ec) == 0 && !ec) fs::remove(wal, ec);
    if (settled(r)) return r;
  }
  FileReading r = InspectThrough(path.string(), SQLITE_OPEN_READONLY, false);
  if (settled(r) || walSize > 0) return r;
  // A read-only folder where SQLite cannot make its -wal and -shm: with no WAL beside it
  // the file alone holds the whole save, and SQLite may read it as it lies.
  FileReading alone = InspectThrough(FileUri(path, "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, false);
  return alone.verdict == FileVerdict::Unreadable ? r : alone;
}

}  // namespace engine
