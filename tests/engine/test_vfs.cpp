/*
 * Forwards SQLite's file calls to the VFS that was the default before, with a check in front of
 * those that open, change or sync files. Such a call first asks Decide, and a refusal returns
 * before the real file is touched. After a real success the tracked size is updated and the event
 * recorded, so the log holds only what happened. SQLite calls plain functions, which reach the
 * installed TestVfs through one global pointer, so only one may live at a time.
 */
#include "test_vfs.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

namespace engine::testing_vfs {
namespace {

TestVfs* g_vfs = nullptr;  // the one installed now

// SQLite allocates this as raw memory and sees only base, which must stay the first member for the
// casts to hold. No constructor runs, so the path is a plain pointer, created in Open and deleted
// in Close.
struct File {
  sqlite3_file base;
  sqlite3_file* real;
  std::string* path;
};
// Rounds the header up to a multiple of 16 so that the real file behind it stays aligned: 24 bytes
// become 32.
constexpr int kHeader = (sizeof(File) + 15) / 16 * 16;

File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
sqlite3_file* Real(sqlite3_file* f) { return Of(f)->real; }
const std::string& PathOf(sqlite3_file* f) { return *Of(f)->path; }

int64_t SizeOnDisk(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<int64_t>(st.st_size) : 0;
}
// The first use of a path takes its size from disk; later ones rely on the tracked calls. The
// reference stays valid until the path is erased, since map entries do not move.
int64_t& TrackedSize(const std::string& path) {
  auto [it, added] = g_vfs->sizes().try_emplace(path, 0);
  if (added) it->second = SizeOnDisk(path);
  return it->second;
}

int Close(sqlite3_file* f) {
  const int rc = Real(f)->pMethods->xClose(Real(f));
  delete Of(f)->path;
  return rc;
}
int Read(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset) {
  return Real(f)->pMethods->xRead(Real(f), buf, amount, offset);
}
int Write(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset) {
  const std::string& path = PathOf(f);
  // A write inside the file leaves its size alone, and one past the end extends it: 4096 bytes at
  // offset 8192 of an 8192-byte file give 12288.
  const int64_t size = std::max<int64_t>(TrackedSize(path), offset + amount);
  if (int rc = g_vfs->Decide(Op::Write, path, size)) return rc;
  const int rc = Real(f)->pMethods->xWrite(Real(f), buf, amount, offset);
  if (rc == SQLITE_OK) {
    TrackedSize(path) = size;
    // The bytes are copied because the buffer belongs to SQLite and may change after this call.
    g_vfs->Record({Op::Write, path, offset, std::string(static_cast<const char*>(buf), static_cast<std::size_t>(amount))});
  }
  return rc;
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  const std::string& path = PathOf(f);
  if (int rc = g_vfs->Decide(Op::Truncate, path, size)) return rc;
  const int rc = Real(f)->pMethods->xTruncate(Real(f), size);
  if (rc == SQLITE_OK) {
    TrackedSize(path) = size;
    g_vfs->Record({Op::Truncate, path, size, {}});
  }
  return rc;
}
int Sync(sqlite3_file* f, int flags) {
  const std::string& path = PathOf(f);
  if (int rc = g_vfs->Decide(Op::Sync, path, TrackedSize(path))) return rc;
  const int rc = Real(f)->pMethods->xSync(Real(f), flags);
  if (rc == SQLITE_OK) g_vfs->Record({Op::Sync, path, 0, {}});
  return rc;
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int regionSize, int extend, void volatile** out) {
  if (extend) {
    const std::string shm = PathOf(f) + "-shm";
    // Regions count from 0, so mapping region 1 of 32768 bytes needs 65536. The cast comes first
    // to keep the product in 64 bits. Mapping a region that is already counted asks nothing.
    const int64_t size = static_cast<int64_t>(region + 1) * regionSize;
    int64_t& tracked = TrackedSize(shm);
    if (size > tracked) {
      if (int rc = g_vfs->Decide(Op::GrowShm, shm, size)) return rc;
      tracked = size;
    }
  }
  return Real(f)->pMethods->xShmMap(Real(f), region, regionSize, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
  if (deleteFlag) g_vfs->sizes().erase(PathOf(f) + "-shm");
  return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}

// Version 2 includes the shared memory calls that WAL needs but not xFetch and xUnfetch, so those
// stay null and reads come through Read.
const sqlite3_io_methods kMethods = {
    2,         Close,     Read,       Write,     Truncate,          Sync,        FileSize,
    Lock,      Unlock,    CheckReservedLock,     FileControl,       SectorSize,  DeviceCharacteristics,
    ShmMap,    ShmLock,   ShmBarrier, ShmUnmap,  nullptr,           nullptr,
};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  File* file = Of(f);
  // SQLite calls xClose after a failed open only if pMethods is set. Null here means that every
  // early return below needs no Close, which would use a path not yet allocated.
  file->base.pMethods = nullptr;
  file->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + kHeader);
  std::memset(file->real, 0, static_cast<std::size_t>(g_vfs->real()->szOsFile));
  const std::string path = name ? name : "";
  if ((flags & SQLITE_OPEN_READWRITE) && name) {
    if (g_vfs->readOnly()) {
      // The database itself opens read-only; nothing new can be made beside it.
      if (!(flags & SQLITE_OPEN_MAIN_DB)) return SQLITE_CANTOPEN;
      // Clearing the read-write flag also skips the tracking and the log entry further down.
      flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    } else if (int rc = g_vfs->Decide(Op::OpenForWriting, path, SizeOnDisk(path))) {
      return rc;
    }
  } else if (name) {
    if (int rc = g_vfs->Decide(Op::OpenForReading, path, SizeOnDisk(path))) return rc;
  }
  // The original name is passed, not the copy, because SQLite keeps URI parameters in memory
  // behind that string.
  const int rc = g_vfs->real()->xOpen(g_vfs->real(), name, file->real, flags, outFlags);
  if (rc != SQLITE_OK) return rc;
  file->path = new std::string(path);
  if (name && (flags & SQLITE_OPEN_READWRITE)) {
    // Called for its side effect: an existing file counts in BytesUsed before its first write.
    TrackedSize(path);
    g_vfs->Record({Op::OpenForWriting, path, 0, {}});
  }
  file->base.pMethods = &kMethods;
  return SQLITE_OK;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  if (int rc = g_vfs->Decide(Op::Delete, name, 0)) return rc;
  const int rc = g_vfs->real()->xDelete(g_vfs->real(), name, syncDir);
  if (rc == SQLITE_OK) {
    g_vfs->sizes().erase(name);
    g_vfs->Record({Op::Delete, name, 0, {}});
  }
  return rc;
}

// The real VFS goes in as the first argument here and below, because its functions may read their
// own data through that pointer.
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return g_vfs->real()->xAccess(g_vfs->real(), name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return g_vfs->real()->xFullPathname(g_vfs->real(), name, n, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return g_vfs->real()->xDlOpen(g_vfs->real(), name); }
void DlError(sqlite3_vfs*, int n, char* out) { g_vfs->real()->xDlError(g_vfs->real(), n, out); }
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
  return g_vfs->real()->xDlSym(g_vfs->real(), handle, symbol);
}
void DlClose(sqlite3_vfs*, void* handle) { g_vfs->real()->xDlClose(g_vfs->real(), handle); }
int Randomness(sqlite3_vfs*, int n, char* out) { return g_vfs->real()->xRandomness(g_vfs->real(), n, out); }
int Sleep(sqlite3_vfs*, int micros) { return g_vfs->real()->xSleep(g_vfs->real(), micros); }
int CurrentTime(sqlite3_vfs*, double* out) { return g_vfs->real()->xCurrentTime(g_vfs->real(), out); }
int GetLastError(sqlite3_vfs*, int n, char* out) { return g_vfs->real()->xGetLastError(g_vfs->real(), n, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
  return g_vfs->real()->xCurrentTimeInt64(g_vfs->real(), out);
}

}  // namespace

TestVfs::TestVfs() {
  // Must come before the registration, after which the default would be this VFS and each call
  // would forward to itself.
  real_ = sqlite3_vfs_find(nullptr);
  vfs_.iVersion = 2;
  // SQLite allocates this many bytes per open file: our header, then the real VFS's own file.
  vfs_.szOsFile = kHeader + real_->szOsFile;
  vfs_.mxPathname = real_->mxPathname;
  vfs_.zName = "kamion-test";
  vfs_.xOpen = Open;
  vfs_.xDelete = Delete;
  vfs_.xAccess = Access;
  vfs_.xFullPathname = FullPathname;
  vfs_.xDlOpen = DlOpen;
  vfs_.xDlError = DlError;
  vfs_.xDlSym = DlSym;
  vfs_.xDlClose = DlClose;
  vfs_.xRandomness = Randomness;
  vfs_.xSleep = Sleep;
  vfs_.xCurrentTime = CurrentTime;
  vfs_.xGetLastError = GetLastError;
  vfs_.xCurrentTimeInt64 = CurrentTimeInt64;
  g_vfs = this;
  // SQLite keeps this pointer, so vfs_ must not move while registered. g_vfs is set first because
  // an open can arrive from here on.
  sqlite3_vfs_register(&vfs_, 1);
}

TestVfs::~TestVfs() {
  sqlite3_vfs_unregister(&vfs_);
  g_vfs = nullptr;
}

int64_t TestVfs::BytesUsed() const {
  int64_t total = 0;
  for (const auto& [path, size] : sizes_) total += size;
  return total;
}

}  // namespace engine::testing_vfs
