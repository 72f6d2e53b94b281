// A sync waits for the disk, so a load behind the bar never adds one to a frame that
// builds a stage or switches the scene in: a sync that falls due while the load runs
// takes a frame of its own (a little early, never late), and the scene change's sync
// goes in the frame the new scene stands ready, a frame before the switch.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/pref_store.h"
#include "engine/scene.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60;
constexpr int kStages = 240;  // four seconds of stages: past the sync interval twice

// Writes an entry every frame, as the splash stores the music's position.
class EveryFrameWriter : public Component {
 protected:
  void OnFrame() override { engine().prefs().SetFloat("music", static_cast<float>(engine().time().unscaledTime)); }
};

TEST(SceneLoadSync, NoStageOrSwitchFrameOfALoadBehindTheBarWaitsForASync) {
  struct Case {
    const char* name;
    bool writesEveryFrame;
    bool changeBeforeTheLoad;
  };
  const Case cases[] = {
      {"the scene behind the bar writes every frame", true, false},
      {"a change waits for its sync as the load starts", false, true},
      {"nothing changes", false, false},
  };
  const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  const fs::path dir = base / ("kamion-load-sync-" + std::to_string(getpid()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    {
      Engine engine(std::make_unique<HeadlessPlatform>(), PrefStore::Open(dir / "prefs.db"), 1);
      int stagesRun = 0;
      engine.scenes().Register("Bar", [&](SceneRecipe& r) {
        r.AddStage([&](Scene& s) {
          if (c.writesEveryFrame) s.CreateObject("Splash").AddComponent<EveryFrameWriter>();
        });
      });
      engine.scenes().Register("City", [&](SceneRecipe& r) {
        for (int i = 0; i < kStages; ++i) r.AddStage([&](Scene&) { ++stagesRun; });
      });
      engine.scenes().LoadNow("Bar");
      engine.Frame(kFrame);
      double changedAt = 0;
      if (c.changeBeforeTheLoad) {
        engine.prefs().SetInt("coins", 2500);
        changedAt = engine.time().unscaledTime;
        for (int i = 0; i < 60; ++i) engine.Frame(kFrame);  // a second of the sync's wait gone
      }
      auto load = engine.scenes().LoadAsync("City");
      ASSERT_NE(load, nullptr);
      load->allowSceneActivation = true;

      PrefStore& store = engine.prefs();
      const std::size_t syncsBefore = store.syncCount();
      double lastSyncAt = engine.time().unscaledTime;
      double longestWait = 0;
      bool syncedJustBeforeTheSwitch = false;
      int frames = 0;
      while (!load->isDone() && frames++ < 2 * kStages) {
        const int stagesBefore = stagesRun;
        const std::size_t syncs = store.syncCount();
        const bool dueBefore = store.syncPending();
        engine.Frame(kFrame);
        const bool synced = store.syncCount() != syncs;
        const bool built = stagesRun != stagesBefore;
        SCOPED_TRACE("frame " + std::to_string(frames));
        EXPECT_FALSE(synced && built) << "a stage's frame also waited for a sync";
        EXPECT_FALSE(synced && load->isDone()) << "the switch frame waited for a sync";
        if (synced) {
          longestWait = std::max(longestWait, engine.time().unscaledTime - lastSyncAt);
          lastSyncAt = engine.time().unscaledTime;
        }
        if (!load->isDone()) syncedJustBeforeTheSwitch = synced && dueBefore;
      }
      ASSERT_TRUE(load->isDone());
      EXPECT_EQ(engine.scene()->name(), "City");
      EXPECT_EQ(stagesRun, kStages);
      if (c.writesEveryFrame) {
        EXPECT_TRUE(syncedJustBeforeTheSwitch) << "the scene change's sync is the frame before the switch";
        EXPECT_LE(longestWait, PrefStore::kSyncInterval) << "a change waited longer for its sync than the store promises";
        EXPECT_GT(store.syncCount() - syncsBefore, 2u);
      } else if (c.changeBeforeTheLoad) {
        EXPECT_EQ(store.syncCount() - syncsBefore, 1u) << "the change is synced once, ahead of its time";
        EXPECT_LE(lastSyncAt - changedAt, PrefStore::kSyncInterval);
      } else {
        EXPECT_EQ(store.syncCount(), syncsBefore) << "nothing to sync, no sync";
      }
    }
    fs::remove_all(dir);
  }
}

}  // namespace
}  // namespace engine
