#pragma once
// The player's persistent key-value store: per key one int (32-bit), one float (32-bit)
// or one text. Reads come from memory; entries changed during a frame are written to an
// SQLite file in one transaction when the frame ends (Flush). A write that does not
// change the stored value writes nothing.
//
// Durability: a frame's transaction is in the file's WAL before Flush returns, so a killed
// process loses at most the frame being written. Nothing is synced per frame; Sync makes
// everything durable against a power cut and runs at scene changes, when the app goes to
// the background and at most kSyncInterval after the first unsynced change (EndFrame).
//
// A store that cannot be written (device full, read-only, I/O errors) keeps every change
// in memory, says why in saveProblem(), and tries again at the next Sync; a file that is
// merely unreadable or unwritable is never treated as damaged.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/pref_file.h"

struct sqlite3;

namespace engine {

enum class PrefKind { Int, Float, Text };

struct PrefEntry {
  std::string key;
  std::variant<int32_t, float, std::string> value;
  PrefKind kind() const { return static_cast<PrefKind>(value.index()); }
};

struct SaveProblem {
  SaveProblemKind kind;
  std::string detail;  // for the log: SQLite's or the system's words
};

// What the player is told about saving, each once: it stopped, or it works again.
enum class SaveNews { None, Stopped, Resumed };

// A way to store text entries transformed: the key and the value both pass through the
// codec (the game scrambles its texts). The store remembers the encoded form of every
// key asked for and the decoded form of every value read, so such a read costs one
// lookup. Plain functions, so that one codec is recognised by its address.
struct TextCodec {
  std::string (*encode)(std::string_view plain);
  std::optional<std::string> (*decode)(std::string_view stored);  // null: not decodable
};

class PrefStore {
 public:
  // What a power cut may cost the player, at most: the changes of the last this many
  // seconds (the promise the game makes). Changes wait at most kSyncInterval for their
  // sync, which leaves half a second for the frame that runs past it and the sync itself.
  static constexpr double kMostLostSeconds = 2.0;
  static constexpr double kSyncInterval = 1.5;  // seconds an unsynced change may wait

  // Opens (or creates) the store file. Never fails: a damaged file leaves the store empty
  // in memory with integrityOk() false, so the game can keep the file aside
  // (QuarantineDamaged) and quit; a file that cannot be used now leaves saveProblem()
  // set. An empty path gives a store held in memory only.
  static std::unique_ptr<PrefStore> Open(const std::filesystem::path& path);
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // Reads a store for a tool without changing anything on disk: creates no folder, file
  // or companion and moves nothing.
  struct Reading {
    FileVerdict verdict = FileVerdict::Missing;
    std::string problem;
    std::vector<PrefEntry> entries;  // sorted by key
  };
  static Reading Read(const std::filesystem::path& path);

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

  // The decoded text under codec.encode(key): the decoded empty text when the entry is
  // missing or not text, null when the stored text does not decode.
  std::optional<std::string> GetEncodedText(const TextCodec& codec, const std::string& key) const {
    // The path of every frame's read: a key and a value this store has seen before.
    if (codec_ == &codec) {
      const auto it = encodedKeys_.find(key);
      if (it != encodedKeys_.end() && it->second.seen == keysChanged_ && it->second.slot &&
          it->second.slot->decodedValid) {
        return it->second.slot->decoded;
      }
    }
    return ReadEncodedText(codec, key);
  }
  // Stores codec.encode(value) under codec.encode(key).
  void SetEncodedText(const TextCodec& codec, const std::string& key, const std::string& value);

  // Writes every entry changed since the last flush in one transaction. With nothing
  // changed it makes no SQLite call at all. Keeps the WAL small by checkpointing once it
  // passes a modest size.
  void Flush();
  // The end of a frame at `now` seconds of real time: Flush, and Sync once changes have
  // waited kSyncInterval.
  void EndFrame(double now);
  // Flush and make everything written durable; a store that could not be written is
  // tried again here.
  void Sync();
  std::size_t pendingChanges() const { return dirty_.size(); }
  // Something changed is not yet durable (a store held in memory has nothing to sync).
  bool syncPending() const { return !path_.empty() && (unsynced_ || !dirty_.empty()); }
  // Whether a frame ending within `seconds` of the last one's end would sync: its
  // changes' wait reaching kSyncInterval, or the WAL near the size it is checkpointed
  // at. Lets a scene load give the sync a frame of its own, ahead of time.
  bool SyncDueWithin(double seconds) const;
  // Syncs that reached the disk since the store was opened.
  std::size_t syncCount() const { return syncs_; }

  // Set while progress is not being saved.
  const std::optional<SaveProblem>& saveProblem() const { return problem_; }
  SaveNews TakeSaveNews();
  // The news last taken and when (the real time of the frame before), so that the
  // scene the player is in goes on showing it for a while, whichever scene that is.
  struct ToldNews {
    SaveNews news = SaveNews::None;
    double at = 0;
  };
  const ToldNews& toldNews() const { return told_; }

  // Every entry, sorted by key.
  std::vector<PrefEntry> Entries() const;

  // SQLite's own integrity check plus our schema, run when the store was opened.
  bool integrityOk() const { return integrityOk_; }
  const std::string& integrityMessage() const { return integrityMessage_; }
  // Moves the damaged file aside under a dated name (returned) and starts an empty
  // store in its place. Empty when nothing could be moved; integrityOk() then stays false.
  std::filesystem::path QuarantineDamaged();

  const std::filesystem::path& path() const { return path_; }

 private:
  using Value = PrefValue;
  struct Statements;  // the prepared statements a flush uses, kept for the store's life
  struct Slot {
    Value value;
    // The codec's reading of a text value, made on first read.
    mutable bool decodedValid = false;
    mutable std::optional<std::string> decoded;
  };
  struct EncodedKey {
    std::string stored;
    mutable const Slot* slot = nullptr;  // valid while `seen` equals keysChanged_
    mutable uint64_t seen = ~uint64_t{0};
  };
  // Hashed: the game reads several entries every frame.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  template <typename T>
  using KeyMap = std::unordered_map<std::string, T, KeyHash, std::equal_to<>>;

  explicit PrefStore(std::filesystem::path path);
  // Checks path_ and connects to it. On the first open the file's entries are loaded;
  // on a retry memory already holds them and stays as it is.
  void OpenFile(bool retry);
  bool Connect(bool fresh);
  void CloseFile();
  void Set(const std::string& key, Value value);
  bool WriteDirty();
  bool Checkpoint();
  void SetProblem(SaveProblemKind kind, const std::string& detail);
  void ClearProblem();
  const EncodedKey& Encoded(const TextCodec& codec, const std::string& key) const;
  std::optional<std::string> ReadEncodedText(const TextCodec& codec, const std::string& key) const;

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> statements_;
  KeyMap<Slot> entries_;
  uint64_t keysChanged_ = 0;  // counts entries added or removed
  mutable const TextCodec* codec_ = nullptr;
  mutable KeyMap<EncodedKey> encodedKeys_;
  // Keys changed since the last flush; a dirty key missing from entries_ is a deletion.
  std::set<std::string, std::less<>> dirty_;
  bool integrityOk_ = true;
  std::string integrityMessage_;
  // What memory holds is the file's content plus this session's changes. False when the
  // file could not be read: then it is never written, so an unknown save is not overwritten.
  bool fileKnown_ = true;
  // The first open could not read what is there (a folder it cannot enter, a file it cannot
  // read, a newer game's save): each Sync looks again. No save there makes the file known
  // (empty) and this session is written; a save there is never written over.
  bool fileUnseen_ = false;
  bool fileOurs_ = false;  // the file was loaded or made by this store
  std::optional<SaveProblem> problem_;
  SaveNews news_ = SaveNews::None;
  ToldNews told_;
  bool stopAnnounced_ = false;
  int failedFlushes_ = 0;  // flushes failed in a row, so a failing disk logs once
  int walFrames_ = 0;      // pages in the WAL since its last checkpoint
  int pageSize_ = 1024;
  bool unsynced_ = false;  // committed changes not yet synced
  double firstUnsyncedAt_ = 0;
  double now_ = 0;
  std::size_t syncs_ = 0;
};

// Files SQLite keeps beside a store file while it is open or after a crash.
inline constexpr const char* kStoreCompanionSuffixes[] = {"-wal", "-shm", "-journal"};
// Deletes a store file and its companions (a new game from scratch).
void RemoveStoreFiles(const std::filesystem::path& path);

// The default store location: the user's data folder ($XDG_DATA_HOME or ~/.local/share)
// under kamion/prefs.db.
std::filesystem::path DefaultPrefsPath();

}  // namespace engine
