#pragma once
// An SQLite VFS for tests, installed as the default while a TestVfs lives. It passes
// every call to the real one and can refuse some (a full device, a read-only folder, a
// failing disk), and it keeps a log of every write, truncation, sync and deletion so a
// test can rebuild the files as a power cut at any moment would have left them.
#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine::testing_vfs {

enum class Op { OpenForReading, OpenForWriting, Write, Truncate, Sync, Delete, GrowShm };

struct Event {
  Op op;
  std::string file;
  int64_t offset = 0;  // Write: where; Truncate: the new size
  std::string data;    // Write: the bytes
};

class TestVfs {
 public:
  // Decides each call: SQLITE_OK lets it through, anything else is returned to SQLite.
  // `size` is the file's size after the call (for writes and growing shared memory).
  using Refusal = std::function<int(Op op, const std::string& file, int64_t size)>;

  TestVfs();
  ~TestVfs();
  TestVfs(const TestVfs&) = delete;
  TestVfs& operator=(const TestVfs&) = delete;

  void Refuse(Refusal refusal) { refusal_ = std::move(refusal); }
  void Allow() { refusal_ = nullptr; }
  // Opening the database file read-write gets a read-only file, as on a read-only folder
  // or file.
  void set_readOnlyFiles(bool on) { readOnly_ = on; }

  void StartLog() { logging_ = true; }
  void StopLog() { logging_ = false; }
  const std::vector<Event>& log() const { return log_; }
  // Marks the log's current length, so a test can say what happened where.
  std::size_t logSize() const { return log_.size(); }

  // Bytes the files under a folder take now (tracked from the calls; shared memory
  // counts as it grows).
  int64_t BytesUsed() const;

  // Implementation hooks.
  int Decide(Op op, const std::string& file, int64_t size) const {
    return refusal_ ? refusal_(op, file, size) : SQLITE_OK;
  }
  void Record(Event e) {
    if (logging_) log_.push_back(std::move(e));
  }
  bool readOnly() const { return readOnly_; }
  std::map<std::string, int64_t>& sizes() { return sizes_; }
  sqlite3_vfs* real() const { return real_; }

 private:
  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  Refusal refusal_;
  bool readOnly_ = false;
  bool logging_ = false;
  std::vector<Event> log_;
  std::map<std::string, int64_t> sizes_;
};

}  // namespace engine::testing_vfs
