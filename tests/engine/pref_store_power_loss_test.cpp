// A power cut loses whatever the device had not synced. This test records every write,
// truncation, sync and deletion SQLite makes during a scripted session (from the very
// first start to the exit), then rebuilds the files as a cut at many moments would have
// left them: the unsynced writes dropped, or some kept, some lost and some torn at
// sector boundaries. Every rebuilt store must open, pass its check, and miss at most the
// last couple of seconds of play.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/frame_pacer.h"
#include "engine/log.h"
#include "engine/pref_file.h"
#include "engine/pref_store.h"
#include "test_vfs.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using testing_vfs::Event;
using testing_vfs::Op;

constexpr double kFrame = 1.0 / 60;
constexpr int kFrames = 12 * 60;
constexpr int kSceneChangeEvery = 4 * 60;  // frames
constexpr int kUnlockEvery = 37;           // frames
constexpr std::size_t kSector = 512;

std::string LabelOf(int frame) { return "frame " + std::to_string(frame) + " کامیون"; }

struct Marker {
  std::size_t events;  // log length when the frame had finished
  int frame;
};

struct Session {
  std::vector<Event> log;
  std::vector<Marker> markers;
  double seconds = 0;
};

// The first start, twelve seconds of frames, scene changes, the app sent to the
// background once, and the exit. A busy session changes a few entries every frame (the
// WAL fills and is checkpointed by size); a quiet one changes one entry now and then,
// and a sparse one less than once a second (only the timed sync bounds the loss).
Session PlayRecorded(const fs::path& path, int changeEvery) {
  Session session;
  testing_vfs::TestVfs vfs;
  vfs.StartLog();
  auto store = PrefStore::Open(path);
  session.markers.push_back({vfs.logSize(), 0});
  for (int frame = 1; frame <= kFrames; ++frame) {
    const double now = frame * kFrame;
    if (frame % changeEvery == 0) {
      store->SetInt("frame", frame);
      store->SetString("label", LabelOf(frame));
      if (frame % 2 == 0) store->SetInt("frame.even", frame);
      else store->DeleteKey("frame.even");
    }
    if (changeEvery == 1) store->SetFloat("music", static_cast<float>(now));
    if (frame % kUnlockEvery == 0) store->SetString("unlock." + std::to_string(frame), std::string(40, 'u'));
    if (frame % kSceneChangeEvery == 0 || frame == 500) store->Sync();  // scene change, background
    store->EndFrame(now);
    session.markers.push_back({vfs.logSize(), frame});
  }
  store.reset();
  session.markers.push_back({vfs.logSize(), kFrames});
  session.log = vfs.log();
  session.seconds = kFrames * kFrame;
  return session;
}

// One file as the device holds it: what its last sync made durable, and the writes
// since then that a cut may or may not have kept.
struct FileImage {
  std::string durable;
  std::vector<const Event*> pending;
};

void Apply(std::string& bytes, const Event& e, std::size_t keepFrom = 0, std::size_t keepTo = std::string::npos) {
  if (e.op == Op::Truncate) {
    bytes.resize(static_cast<std::size_t>(e.offset));
    return;
  }
  const auto offset = static_cast<std::size_t>(e.offset);
  keepTo = std::min(keepTo, e.data.size());
  if (keepFrom >= keepTo) return;
  if (bytes.size() < offset + keepTo) bytes.resize(offset + keepTo, '\0');
  bytes.replace(offset + keepFrom, keepTo - keepFrom, e.data, keepFrom, keepTo - keepFrom);
}

enum class Cut { DropUnsynced, KeepSomeTearSome };

// The files after a cut right after event `at`.
std::map<std::string, std::string> Rebuild(const Session& s, std::size_t at, Cut cut, std::mt19937& rng) {
  std::map<std::string, FileImage> files;
  for (std::size_t i = 0; i < at; ++i) {
    const Event& e = s.log[i];
    switch (e.op) {
      case Op::OpenForWriting: files.try_emplace(e.file); break;
      case Op::Delete: files.erase(e.file); break;
      case Op::Write:
      case Op::Truncate: files[e.file].pending.push_back(&e); break;
      case Op::Sync: {
        FileImage& f = files[e.file];
        for (const Event* p : f.pending) Apply(f.durable, *p);
        f.pending.clear();
        break;
      }
      default: break;
    }
  }
  std::map<std::string, std::string> result;
  for (auto& [name, image] : files) {
    std::string bytes = image.durable;
    if (cut == Cut::KeepSomeTearSome) {
      for (const Event* p : image.pending) {
        switch (rng() % 3) {
          case 0: break;  // lost
          case 1: Apply(bytes, *p); break;
          default: {      // torn: the first sectors reached the disk, the rest did not
            const std::size_t sectors = (p->data.size() + kSector - 1) / kSector;
            Apply(bytes, *p, 0, (rng() % (sectors + 1)) * kSector);
          }
        }
      }
    }
    result[name] = std::move(bytes);
  }
  return result;
}

TEST(PrefStorePowerLoss, EveryCutLeavesAHealthyStoreMissingAtMostTheLastTwoSeconds) {
  static_assert(PrefStore::kSyncInterval + kMaxFrameDelta < PrefStore::kMostLostSeconds);
  // Memory-backed when the machine has it: the syncs are logged, not waited for.
  const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  const fs::path dir = base / ("kamion-power-" + std::to_string(getpid()));
  fs::remove_all(dir);
  struct RemoveWhenDone {
    fs::path dir;
    ~RemoveWhenDone() { fs::remove_all(dir); }
  } cleanup{dir};
  for (const int changeEvery : {1, 7, 45}) {
    const char* kind = changeEvery == 1 ? "busy" : changeEvery == 7 ? "quiet" : "sparse";
    SCOPED_TRACE(std::string(kind) + " session");
    const fs::path played = dir / ("played-" + std::to_string(changeEvery)) / "prefs.db";
    const Session session = PlayRecorded(played, changeEvery);
    ASSERT_GT(session.log.size(), changeEvery < 45 ? 500u : 100u);

    std::size_t syncs = 0;
    std::vector<std::size_t> cuts;
    for (std::size_t i = 0; i < session.log.size(); ++i) {
      if (session.log[i].op != Op::Sync) continue;
      ++syncs;
      // The moments around a sync are where the order of writes matters most.
      for (std::size_t around : {i - 1, i, i + 1}) cuts.push_back(around);
    }
    for (std::size_t i = 0; i <= session.log.size(); i += 7) cuts.push_back(i);
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

    const fs::path rebuilt = dir / "rebuilt" / "prefs.db";
    const std::string playedName = played.string();
    std::mt19937 rng(20240613);
    double worstLoss = 0;
    double worstProgressLost = 0;
    int checked = 0;
    auto quiet = SetLogSink([](LogLevel, const std::string&) {});
    for (std::size_t at : cuts) {
      for (Cut cut : {Cut::DropUnsynced, Cut::KeepSomeTearSome}) {
        SCOPED_TRACE("cut after event " + std::to_string(at) + (cut == Cut::DropUnsynced ? ", unsynced dropped" : ", torn"));
        fs::remove_all(rebuilt.parent_path());
        fs::create_directories(rebuilt.parent_path());
        for (const auto& [name, bytes] : Rebuild(session, at, cut, rng)) {
          if (name.rfind(playedName, 0) != 0) continue;
          const std::string suffix = name.substr(playedName.size());
          if (suffix == "-shm") continue;  // memory shared by running processes; rebuilt from the WAL
          std::ofstream(rebuilt.string() + suffix, std::ios::binary) << bytes;
        }
        const auto finished = std::upper_bound(session.markers.begin(), session.markers.end(), at,
                                               [](std::size_t n, const Marker& m) { return n < m.events; });
        const int done = finished == session.markers.begin() ? 0 : std::prev(finished)->frame;

        // What the next start reads: its check, with SQLite's own recovery.
        const FileReading reading = ReadPrefFile(rebuilt, true);
        ASSERT_TRUE(reading.verdict == FileVerdict::Missing || reading.verdict == FileVerdict::Fresh ||
                    reading.verdict == FileVerdict::Healthy)
            << reading.problem;
        auto entry = [&](const std::string& key) { return reading.entries.find(key); };
        const int frame = entry("frame") == reading.entries.end() ? 0 : std::get<int32_t>(entry("frame")->second);
        ASSERT_LE(frame, done + 1) << "holds a frame that was never written";
        if (frame > 0) {
          ASSERT_EQ(std::get<std::string>(entry("label")->second), LabelOf(frame)) << "a frame was saved in part";
          ASSERT_EQ(entry("frame.even") != reading.entries.end(), frame % 2 == 0);
        }
        const double lost = (done - frame) * kFrame;
        worstLoss = std::max(worstLoss, lost);
        ASSERT_LE(lost, PrefStore::kSyncInterval + (changeEvery + 1) * kFrame) << "frame " << frame << " of " << done;
        // The play the player loses: from the first frame whose change the cut took (the
        // next change after the newest one kept) to the cut.
        int unlocked = 0;
        for (const auto& [key, value] : reading.entries) {
          if (key.rfind("unlock.", 0) == 0) unlocked = std::max(unlocked, std::stoi(key.substr(7)));
        }
        const int firstLost = std::min((frame / changeEvery + 1) * changeEvery, (unlocked / kUnlockEvery + 1) * kUnlockEvery);
        const double progressLost = firstLost <= done ? (done - firstLost + 1) * kFrame : 0;
        worstProgressLost = std::max(worstProgressLost, progressLost);
        // With room for the slowest frame the game runs between the interval and its sync.
        ASSERT_LE(progressLost + kMaxFrameDelta, PrefStore::kMostLostSeconds) << "frame " << firstLost << " to " << done;
        ++checked;
      }
    }
    SetLogSink(std::move(quiet));
    std::printf("power cuts, %s session: %d rebuilt stores from %zu events, all healthy; worst loss %.3f s of "
                "play (%.3f s since the newest change kept), %.3f s within the promised %.1f s; %zu syncs in %.0f s "
                "of play (%.2f per second)\n",
                kind, checked, session.log.size(), worstProgressLost, worstLoss,
                PrefStore::kMostLostSeconds - worstProgressLost, PrefStore::kMostLostSeconds, syncs, session.seconds,
                syncs / session.seconds);
    RecordProperty(std::string("worst_loss_ms_") + kind, static_cast<int>(worstProgressLost * 1000));
  }
}

}  // namespace
}  // namespace engine
