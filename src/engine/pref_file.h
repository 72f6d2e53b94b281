#pragma once
// The SQLite file under the preference store: reading and checking it, and telling real
// damage apart from a device that cannot be read or written right now.
//
// File layout: one table, one row per key.
//   prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, ival INTEGER, fval REAL, tval TEXT)
//   kind 0 = int   : ival holds the value.
//   kind 1 = float : ival holds the 32 bits of the float (so -0.0, NaN and every payload
//                    come back exactly); fval holds the same number for people reading the
//                    file with other tools (NULL for NaN, which SQLite cannot store).
//   kind 2 = text  : tval holds the UTF-8 text.
// PRAGMA user_version carries kPrefSchemaVersion.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

using PrefValue = std::variant<int32_t, float, std::string>;
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

inline constexpr int kPrefSchemaVersion = 1;
inline constexpr const char* kPrefCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ival INTEGER, fval REAL, tval TEXT)";
enum StoredKind : int64_t { kStoredInt = 0, kStoredFloat = 1, kStoredText = 2 };

// A save holds a few hundred short entries; a file (with its WAL) past this size is not
// one of ours, and loading it whole would only stall the start.
inline constexpr std::uintmax_t kMaxStoreBytes = 8u << 20;

// Why a store cannot be written (or read) right now. None of these is damage: the file
// is kept as it is.
enum class SaveProblemKind {
  Full,
  ReadOnly,
  Unreadable,
  Failing,
  Newer,      // a save written by a newer version of the game, which this one cannot read
  NotLoaded,  // a save that could not be read at the start can be now: the game must restart
};

// The SQLite result codes that mean the device, not the file, is at fault; null for
// success, for damage and for a lock held by another process.
std::optional<SaveProblemKind> ProblemOfResult(int extendedCode);
bool IsDamageResult(int extendedCode);

enum class FileVerdict {
  Missing,     // no file: a new save
  Fresh,       // a file with nothing in it yet (a first start cut short)
  Healthy,     // a store of ours; its entries are loaded
  Damaged,     // not a store of ours, or broken: only this may be moved aside
  Unreadable,  // cannot be read now (permissions, I/O, locks, no space) or not by this
               // version of the game: left alone
};

struct FileReading {
  FileVerdict verdict = FileVerdict::Missing;
  PrefMap entries;
  std::string problem;  // what is wrong, for Damaged and Unreadable
  std::optional<SaveProblemKind> kind;  // for Unreadable
};

// "a folder", "a FIFO", "a device"...: what a path names, for messages.
const char* KindOfPath(std::filesystem::file_type type);

// Reads and checks the store file at `path`; never checkpoints, so a WAL beside a damaged
// file stays as it was. With `mayRecover`, a read-write connection may first finish what
// a killed process left (roll back a hot journal), as any SQLite open would; without it
// the file is only read (tools that must change nothing).
FileReading ReadPrefFile(const std::filesystem::path& path, bool mayRecover);

}  // namespace engine
