/*
 * Tests the save store on three levels: how single entries are kept, what a first run writes, and
 * what happens to a damaged database file. Creating a ScrambledPrefs in a scene already triggers
 * the file check and the first-run step, so the marker test and the damaged-file test prepare
 * their data beforehand. Text goes through Scramble for both key and value, while numbers are kept
 * as they are.
 */
#include "game/save/scrambled_prefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/game_fixture.h"
#include "game/save/save_keys.h"

namespace {

using testing_support::GameFixture;

game::ScrambledPrefs* StartWithStore(GameFixture& f) {
  game::ScrambledPrefs* prefs = nullptr;
  f.Start([&](engine::Scene& s) { prefs = &s.CreateObject("SaveStore").AddComponent<game::ScrambledPrefs>(); });
  return prefs;
}

TEST(ScrambledPrefs, TextEntriesAreScrambledAndNumbersPlain) {
  GameFixture f;
  auto* prefs = StartWithStore(f);
  // A missing text loads as an empty string, not as nullopt; nullopt is what a value gives that
  // cannot be decoded or is too long.
  EXPECT_EQ(prefs->LoadString("NeverSaved"), "");
  EXPECT_EQ(prefs->LoadInt("NeverSaved"), 0);
  EXPECT_EQ(prefs->LoadFloat("NeverSaved"), 0.0f);

  // The text and the number share a name without a clash, since the text is filed under the
  // scrambled key and the number under the plain one.
  prefs->SaveString("Same", "خرید");
  prefs->SaveInt("Same", 5);
  prefs->SaveFloat("Other", 2.5f);
  EXPECT_EQ(prefs->LoadString("Same"), "خرید");
  EXPECT_EQ(prefs->LoadInt("Same"), 5);
  EXPECT_EQ(prefs->LoadFloat("Other"), 2.5f);
  // Neither the plain key nor the plain value of a text entry reaches the store.
  EXPECT_EQ(f.prefs().GetString("Same"), "");
  EXPECT_EQ(f.prefs().GetString(game::Scramble("Same")), game::Scramble("خرید"));
  EXPECT_EQ(f.prefs().GetInt("Same"), 5);
}

TEST(ScrambledPrefs, AValueThatIsNotBase64FailsTheLoad) {
  GameFixture f;
  auto* prefs = StartWithStore(f);
  testing_support::LogCapture log;
  f.prefs().SetString(game::Scramble("REKT"), "not base64!");
  EXPECT_FALSE(prefs->LoadString("REKT").has_value());
  EXPECT_TRUE(log.Contains("REKT"));
}

TEST(ScrambledPrefs, ATextLongerThanAnySavedValueFailsTheLoad) {
  GameFixture f;
  auto* prefs = StartWithStore(f);
  testing_support::LogCapture log;
  // Scrambled, 3072 digits become 4096 characters and still load; 3075 become 4100 and do not. The
  // limit lies between them and is a matter of length alone, as all these values are valid Base64.
  struct Case {
    std::size_t digits;
    bool loads;
  } cases[] = {{11, true}, {3000, true}, {3072, true}, {3075, false}, {16u << 20, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digits);
    f.prefs().SetString(game::Scramble("REKT"), game::Scramble(std::string(c.digits, '9')));
    EXPECT_EQ(prefs->LoadString("REKT").has_value(), c.loads);
  }
  EXPECT_TRUE(log.Contains("longer than any saved value"));
}

TEST(FirstRun, WritesTheStartingValuesOnce) {
  GameFixture f;
  StartWithStore(f);
  for (const char* key : game::keys::kCargoUnlocks) EXPECT_EQ(f.GetScrambled(key), "A") << key;
  EXPECT_EQ(f.GetScrambled("DRT"), "A");
  EXPECT_EQ(f.GetScrambled("FRI"), "A");
  EXPECT_EQ(f.GetScrambled("Fuel"), "100");
  EXPECT_EQ(f.GetScrambled("REKT"), "2000");
  EXPECT_EQ(f.GetScrambled("CarName"), "LJHEFJWFJWBF");
  EXPECT_EQ(f.GetScrambled("FIRST_11212"), "A");
  // Exactly those eleven entries, nothing else.
  EXPECT_EQ(f.prefs().Entries().size(), 12u);
  EXPECT_EQ(f.prefs().GetInt("SELECTCARNM_"), 0);
}

TEST(FirstRun, TheMarkerDecidesWhetherDefaultsAreWritten) {
  // A marker that cannot be decoded does not count as a first run, so a damaged marker does not
  // cost the player the saved progress. A readable marker other than "A" does bring the defaults
  // back.
  struct Case {
    const char* name;
    std::optional<std::string> marker;  // scrambled marker value; null: a raw value that is not Base64
    bool defaultsWritten;
  } cases[] = {
      {"marker A", std::string("A"), false},
      {"marker B", std::string("B"), true},
      {"marker empty", std::string(""), true},
      {"marker not scrambled", std::nullopt, false},
  };
  for (const auto& c : cases) {
    GameFixture f;
    // 750 differs from the starting 2000, so the balance tells whether the defaults were written
    // over it.
    f.SetScrambled("REKT", "750");
    if (c.marker) f.SetScrambled("FIRST_11212", *c.marker);
    else f.prefs().SetString(game::Scramble("FIRST_11212"), "@@@");
    testing_support::LogCapture quiet;
    StartWithStore(f);
    EXPECT_EQ(f.GetScrambled("REKT"), c.defaultsWritten ? "2000" : "750") << c.name;
    EXPECT_EQ(f.GetScrambled("Fuel"), c.defaultsWritten ? "100" : "") << c.name;
  }
}

TEST(SaveStoreCheck, ADamagedStoreIsKeptAsideErasedAndTheGameQuits) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("kamion-check-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  auto path = dir / "prefs.db";
  {
    // The stream closes at the end of this block, so the text is on disk before the engine opens
    // the file.
    std::ofstream out(path, std::ios::binary);
    out << "this is not a database, it is a shopping list";
  }
  testing_support::LogCapture log;
  {
    // The engine lives in its own block, so the store is closed before the folder is listed and
    // the same path is opened again.
    engine::Engine engine(std::make_unique<engine::HeadlessPlatform>(), engine::PrefStore::Open(path), 1);
    engine.scenes().Register("S", [](engine::SceneRecipe& r) {
      r.AddStage([](engine::Scene& s) { s.CreateObject("SaveStore").AddComponent<game::ScrambledPrefs>(); });
    });
    engine.scenes().LoadNow("S");
    EXPECT_FALSE(engine.running());
    // No first-run values: the next start writes them.
    EXPECT_EQ(engine.prefs().GetString(game::Scramble("REKT")), "");
    EXPECT_TRUE(engine.prefs().integrityOk());
  }
  EXPECT_TRUE(log.Contains("failed its check"));
  int kept = 0;
  for (auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename().string().find("prefs.db.damaged-") == 0) ++kept;
  EXPECT_EQ(kept, 1);
  // The next start opens a clean store and runs the first-run step.
  {
    engine::Engine engine(std::make_unique<engine::HeadlessPlatform>(), engine::PrefStore::Open(path), 1);
    engine.scenes().Register("S", [](engine::SceneRecipe& r) {
      r.AddStage([](engine::Scene& s) { s.CreateObject("SaveStore").AddComponent<game::ScrambledPrefs>(); });
    });
    engine.scenes().LoadNow("S");
    EXPECT_TRUE(engine.running());
    EXPECT_EQ(engine.prefs().GetString(game::Scramble("REKT")), game::Scramble("2000"));
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
