// A game killed at any moment (a crash, the task manager, the session ending) must come
// back with a store that opens, passes its checks and holds at least every
// frame it finished saving.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/pref_file.h"
#include "engine/pref_store.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

std::string LabelOf(int32_t frame) { return "frame " + std::to_string(frame) + " کامیون"; }
float SpeedOf(int32_t frame) { return static_cast<float>(frame) * 0.25f + 0.125f; }

// The child: one frame after another, each one saved by Flush and then reported.
[[noreturn]] void PlayFrames(const fs::path& path, int reportFd, pid_t parent) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(10);
  auto store = PrefStore::Open(path);
  if (!store->integrityOk()) _exit(11);
  int32_t frame = store->GetInt("frame");
  for (;;) {
    ++frame;
    store->SetInt("frame", frame);
    store->SetString("frame.label", LabelOf(frame));
    store->SetFloat("frame.speed", SpeedOf(frame));
    // Exercises deletions too: present on even frames only.
    if (frame % 2 == 0) store->SetInt("frame.even", frame);
    else store->DeleteKey("frame.even");
    store->Flush();
    if (store->pendingChanges() != 0) _exit(12);
    if (write(reportFd, &frame, sizeof frame) != sizeof frame) _exit(13);
  }
}

// Reads frame reports until the pipe holds no more; returns the last one, or `last`.
int32_t LastReported(int fd, int32_t last) {
  int32_t frame = 0;
  std::size_t have = 0;
  for (;;) {
    const ssize_t n = read(fd, reinterpret_cast<char*>(&frame) + have, sizeof frame - have);
    if (n <= 0) return last;
    have += static_cast<std::size_t>(n);
    if (have == sizeof frame) {
      last = frame;
      have = 0;
    }
  }
}

TEST(PrefStoreDurability, KilledMidFrameKeepsEveryFinishedFrame) {
  const fs::path dir =
      fs::temp_directory_path() / ("kamion-prefs-kill-" + std::to_string(getpid()));
  fs::remove_all(dir);
  struct RemoveWhenDone {
    fs::path dir;
    ~RemoveWhenDone() { fs::remove_all(dir); }
  } cleanup{dir};  // the child leaves by _exit or SIGKILL, so only the parent runs this
  const fs::path path = dir / "prefs.db";

  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> pause(0, 5000);  // microseconds
  constexpr int kKills = 200;
  int32_t verified = 0;
  int roundsWithProgress = 0;

  for (int round = 0; round < kKills; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t parent = getpid();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      PlayFrames(path, fds[1], parent);
    }
    close(fds[1]);

    // Even rounds count the pause from the fork, so the kill often lands while the
    // child opens and checks the store; odd rounds count it from its first saved frame.
    int32_t reported = verified;
    bool started = true;
    if (round % 2 == 1) {
      pollfd pfd{fds[0], POLLIN, 0};
      started = poll(&pfd, 1, 10000) == 1;
      if (started) {
        int32_t first = 0;
        started = read(fds[0], &first, sizeof first) == sizeof first;
        if (started) reported = first;
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(pause(rng)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    reported = LastReported(fds[0], reported);
    close(fds[0]);
    ASSERT_TRUE(started) << "the child saved no frame within 10 s";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child stopped on its own, exit status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    if (reported > verified) ++roundsWithProgress;

    auto store = PrefStore::Open(path);
    ASSERT_TRUE(store->integrityOk()) << store->integrityMessage();
    const int32_t frame = store->GetInt("frame");
    // At most the frame being written when the kill came is lost, and never more than it
    // can be ahead: the frame saved but not yet reported.
    ASSERT_GE(frame, reported);
    ASSERT_LE(frame, reported + 1);
    ASSERT_GE(frame, verified);
    if (frame > 0) {
      EXPECT_EQ(store->GetString("frame.label"), LabelOf(frame));
      EXPECT_EQ(store->GetFloat("frame.speed"), SpeedOf(frame));
      EXPECT_EQ(store->HasKey("frame.even"), frame % 2 == 0);
      if (frame % 2 == 0) {
        EXPECT_EQ(store->GetInt("frame.even"), frame);
      }
    }
    EXPECT_EQ(store->pendingChanges(), 0u);
    verified = frame;
  }
  EXPECT_GE(roundsWithProgress, kKills / 2) << "the child rarely got to save a frame";
}

// The very first start: the store file, its header, its table and the first values are
// all being made when the kill comes. Whatever moment it hits, the next start must find
// a healthy store (fresh or holding the first frames), never a damaged one.
TEST(PrefStoreDurability, KilledWhileTheStoreIsFirstCreatedNeverLooksDamaged) {
  const fs::path dir =
      fs::temp_directory_path() / ("kamion-prefs-create-" + std::to_string(getpid()));
  struct RemoveWhenDone {
    fs::path dir;
    ~RemoveWhenDone() { fs::remove_all(dir); }
  } cleanup{dir};
  const fs::path path = dir / "save" / "prefs.db";

  std::mt19937 rng(20240612);
  // Most kills land in the first few milliseconds, where the file is being made.
  std::uniform_int_distribution<int> early(0, 3000), late(0, 20000);  // microseconds
  constexpr int kKills = 300;
  int roundsWithAFile = 0;
  for (int round = 0; round < kKills; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    fs::remove_all(dir);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t parent = getpid();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      PlayFrames(path, fds[1], parent);
    }
    close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(round % 3 == 2 ? late(rng) : early(rng)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const int32_t reported = LastReported(fds[0], 0);
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own, exit status "
                                     << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    if (fs::exists(path)) ++roundsWithAFile;

    // The check the next start runs, with SQLite's own recovery of what the kill left.
    const FileReading reading = ReadPrefFile(path, true);
    ASSERT_TRUE(reading.verdict == FileVerdict::Missing || reading.verdict == FileVerdict::Fresh ||
                reading.verdict == FileVerdict::Healthy)
        << reading.problem;
    const auto it = reading.entries.find("frame");
    const int32_t frame = it == reading.entries.end() ? 0 : std::get<int32_t>(it->second);
    ASSERT_GE(frame, reported);
    ASSERT_LE(frame, reported + 1);
  }
  // And the store opens on the last of them, fit for play.
  auto store = PrefStore::Open(path);
  EXPECT_TRUE(store->integrityOk()) << store->integrityMessage();
  EXPECT_FALSE(store->saveProblem());
  EXPECT_GE(roundsWithAFile, kKills / 2) << "the kills came before the store was even started";
}

}  // namespace
}  // namespace engine
