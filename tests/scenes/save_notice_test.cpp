// The player hears that progress is not being saved, and that it is saved again, in the
// scene they are in, and sees a small reminder on every screen while saving is off.
// The device's faults come from a test SQLite VFS in front of the real files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/test_vfs.h"
#include "engine/ui/text.h"
#include "game/save/save_notice.h"
#include "scenes/scene_catalog.h"
#include "scenes/scene_names.h"
#include "scenes/tap.h"
#include "test_dir.h"

namespace {
namespace fs = std::filesystem;
using engine::testing_vfs::Op;

// Makes the device look full. Plain writes fail with SQLITE_FULL and growing the shared-memory
// file fails with SQLITE_IOERR_SHMSIZE, while other operations get SQLITE_OK. It stays in force
// until the test calls Allow().
void RefuseWrites(engine::testing_vfs::TestVfs& vfs) {
  vfs.Refuse([](Op op, const std::string&, int64_t) {
    if (op == Op::Write) return SQLITE_FULL;
    if (op == Op::GrowShm) return SQLITE_IOERR_SHMSIZE;
    return SQLITE_OK;
  });
}

class SaveNoticeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing_support::FreshTestDir("kamion-notice");
  }
  // The game goes first, while its log output is still silenced and the directory holding its open
  // store still exists.
  void TearDown() override {
    game_.reset();
    engine::SetLogSink(std::move(quiet_));
    fs::remove_all(dir_);
  }

  // Kept apart from SetUp so that a test can call RefuseWrites first and have the store meet the
  // fault from its opening on.
  void Start() {
    game_ = std::make_unique<engine::Engine>(std::make_unique<engine::HeadlessPlatform>(),
                                             engine::PrefStore::Open(dir_ / "prefs.db"), 3);
    game_->app().SetLauncher([](const std::vector<std::string>&) { return true; });
    scenes::RegisterAll(game_->scenes());
    game_->scenes().LoadNow(scenes::kSplash);
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n && game_->running(); ++i) game_->Frame(1.0 / 60);
    // Headless, a frame's draw list is worked out only when asked for, so it is asked for here.
    game_->drawList();
  }
  // Seconds are game time at 60 frames each, so 5 allows at most 300 frames. The name is checked
  // again after the loop, so arriving on the last frame still counts.
  bool RunUntil(const std::string& scene, double seconds) {
    for (int i = 0; i < seconds * 60 && game_->scene()->name() != scene; ++i) Frames(1);
    return game_->scene()->name() == scene;
  }
  void Tap(const std::string& name) { testing_support::TapButton(*game_, name); }
  // A hidden object just gives false, but a missing one also fails the test, so a renamed object
  // can't pass for a hidden one.
  bool Shown(const std::string& name) {
    auto* o = game_->scene()->Find(name);
    EXPECT_NE(o, nullptr) << name;
    return o && o->activeInHierarchy();
  }
  std::string Banner() {
    if (!Shown("SaveNoticePanel")) return "(no banner)";
    return game_->scene()->Find("SaveNoticeLabel")->GetComponent<engine::Text>()->text;
  }
  // From the garage into the city, as a player does.
  void DriveOff() {
    if (Shown("HelpUI")) Tap("OK");
    Tap("StartBTN");
    Tap("FreeDriveBTN");
    // ASSERT_TRUE leaves only this helper when it fails; the calling test carries on with its next
    // line.
    ASSERT_TRUE(RunUntil(scenes::kCityLevel, 5));
    Frames(1);
  }

  fs::path dir_;
  // The initialiser installs a silent sink before SetUp runs and keeps the previous one for
  // TearDown to put back.
  engine::LogSink quiet_ = engine::SetLogSink([](engine::LogLevel, const std::string&) {});
  engine::testing_vfs::TestVfs vfs;  // outlives the game, whose store goes through it
  std::unique_ptr<engine::Engine> game_;
};

const std::string kFull = game::SaveNotice::StoppedText(engine::SaveProblemKind::Full);

TEST_F(SaveNoticeTest, ABannerFromTheSplashGoesOnInTheGarageAndSavedAgainShowsInTheCity) {
  RefuseWrites(vfs);
  Start();
  EXPECT_EQ(Banner(), kFull);
  EXPECT_TRUE(Shown("NotSavingBadge"));
  ASSERT_TRUE(RunUntil(scenes::kGarage, 4));
  Frames(1);
  EXPECT_EQ(Banner(), kFull) << "the banner's six seconds go on past the splash";
  EXPECT_TRUE(Shown("NotSavingBadge"));
  // The splash takes about two seconds, so five more carry the banner past its six.
  Frames(5 * 60);
  EXPECT_EQ(Banner(), "(no banner)");
  EXPECT_TRUE(Shown("NotSavingBadge")) << "the reminder stays while saving is off";
  EXPECT_EQ(game::SaveNotice::kBadgeText,
            game_->scene()->Find("NotSavingLabel")->GetComponent<engine::Text>()->text);

  vfs.Allow();  // space freed; the next scene change saves
  DriveOff();
  EXPECT_EQ(Banner(), game::SaveNotice::ResumedText()) << "told in the scene the player is in";
  EXPECT_FALSE(Shown("NotSavingBadge"));
  Frames(7 * 60);
  EXPECT_EQ(Banner(), "(no banner)");
  // Closes the store before the file is opened anew, so the check reads what reached the disk.
  game_.reset();
  EXPECT_EQ(engine::PrefStore::Open(dir_ / "prefs.db")->GetInt("Help"), 1) << "what was played got saved";
}

TEST_F(SaveNoticeTest, SavingThatStopsInTheCityIsToldThereAndSavedAgainInTheGarage) {
  Start();
  ASSERT_TRUE(RunUntil(scenes::kGarage, 4));
  Frames(1);
  DriveOff();
  EXPECT_EQ(Banner(), "(no banner)");
  EXPECT_FALSE(Shown("NotSavingBadge"));

  RefuseWrites(vfs);
  // Set while writes are refused and read back from the reopened file at the end, which shows the
  // value outlives the outage.
  game_->prefs().SetInt("Probe", 1);  // what the level writes next
  Frames(2);
  EXPECT_EQ(Banner(), kFull);
  EXPECT_TRUE(Shown("NotSavingBadge"));
  Frames(7 * 60);
  EXPECT_EQ(Banner(), "(no banner)");
  EXPECT_TRUE(Shown("NotSavingBadge"));

  vfs.Allow();
  Tap("GarageBTN");
  ASSERT_TRUE(RunUntil(scenes::kGarage, 5));
  Frames(1);
  EXPECT_EQ(Banner(), game::SaveNotice::ResumedText());
  EXPECT_FALSE(Shown("NotSavingBadge"));
  game_.reset();
  EXPECT_EQ(engine::PrefStore::Open(dir_ / "prefs.db")->GetInt("Probe"), 1);
}

}  // namespace
