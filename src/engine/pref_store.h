#pragma once
// The player's persistent key-value store: per key one int (32-bit), one float (32-bit)
// or one text. Reads come from memory; entries changed during a frame are written to an
// SQLite file in one transaction when the frame ends (Flush). A write that does not
// change the stored value writes nothing.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <unordered_map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace engine {

enum class PrefKind { Int, Float, Text };

struct PrefEntry {
  std::string key;
  std::variant<int32_t, float, std::string> value;
  PrefKind kind() const { return static_cast<PrefKind>(value.index()); }
};

class PrefStore {
 public:
  // Opens (or creates) the store file. Never fails for a damaged file: the store then
  // starts empty in memory and integrityOk() is false, so the game can keep the file
  // aside (QuarantineDamaged) and quit. An empty path gives a store held in memory only.
  static std::unique_ptr<PrefStore> Open(const std::filesystem::path& path);
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // A missing entry, or one stored in another form, reads as 0, 0.0 or the empty text.
  int32_t GetInt(const std::string& key) const;
  float GetFloat(const std::string& key) const;
  const std::string& GetString(const std::string& key) const;
  bool HasKey(const std::string& key) const;

  void SetInt(const std::string& key, int32_t value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes every entry changed since the last flush in one transaction. With nothing
  // changed it makes no SQLite call at all.
  void Flush();
  std::size_t pendingChanges() const { return dirty_.size(); }

  // Every entry, sorted by key.
  std::vector<PrefEntry> Entries() const;

  // SQLite's own integrity check plus our schema, run when the store was opened.
  bool integrityOk() const { return integrityOk_; }
  const std::string& integrityMessage() const { return integrityMessage_; }
  // Moves the damaged file aside under a dated name (returned) and starts an empty
  // store in its place.
  std::filesystem::path QuarantineDamaged();

  const std::filesystem::path& path() const { return path_; }

 private:
  using Value = std::variant<int32_t, float, std::string>;
  struct Statements;  // the prepared statements a flush uses, kept for the store's life

  explicit PrefStore(std::filesystem::path path);
  // Opens path_, checks it and loads its entries (added to what memory already holds).
  // Leaves db_ null when the file is damaged (integrityOk_ false) or cannot be used.
  void OpenFile();
  void CloseFile();
  void Set(const std::string& key, Value value);

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> statements_;
  // Hashed: the game reads several entries every frame.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> entries_;
  // Keys changed since the last flush; a dirty key missing from entries_ is a deletion.
  std::set<std::string, std::less<>> dirty_;
  bool integrityOk_ = true;
  std::string integrityMessage_;
  int failedFlushes_ = 0;  // flushes failed in a row, so a failing disk logs once
};

// Files SQLite keeps beside a store file while it is open or after a crash.
inline constexpr const char* kStoreCompanionSuffixes[] = {"-wal", "-shm", "-journal"};
// Deletes a store file and its companions (a new game from scratch).
void RemoveStoreFiles(const std::filesystem::path& path);

// The default store location: the user's data folder ($XDG_DATA_HOME or ~/.local/share)
// under kamion/prefs.db.
std::filesystem::path DefaultPrefsPath();

}  // namespace engine
