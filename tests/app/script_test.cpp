/*
 * Tests the game's command-line side: the script language, the options, the store dump and the
 * runner that plays a script against a live engine. Script text goes through ParseScript, which
 * gives numbered lists of words or an error, and then through ScriptRunner, which returns nothing
 * on success or the first failure with its line number. The runner tests keep one engine for a
 * whole test, so clicks, hidden buttons and stored values carry over from one Run to the next.
 */
#include "app/script.h"

#include <gtest/gtest.h>

#include "app/options.h"
#include "app/prefs_dump.h"
#include "app/script_runner.h"
#include "engine/pref_store.h"
#include "game/game_fixture.h"
#include "game/save/scramble.h"

namespace {

TEST(ScriptParser, SplitsWordsKeepsQuotesAndDropsComments) {
  std::string error;
  auto lines = app::ParseScript(
      "wait 1.5\n"
      "\n"
      "  # a comment line\n"
      "expect text Title \"KAMION  GT\" # trailing comment\n"
      "set pref text Note \"say \\\"hi\\\" \\\\ #not a comment\"\r\n"
      "expect text Empty \"\"\n",
      error);
  ASSERT_TRUE(lines) << error;
  // Blank and comment lines give no entry but still count, so the second entry carries number 4.
  ASSERT_EQ(lines->size(), 4u);
  EXPECT_EQ((*lines)[0].number, 1);
  EXPECT_EQ((*lines)[1].number, 4);
  EXPECT_EQ((*lines)[1].words, (std::vector<std::string>{"expect", "text", "Title", "KAMION  GT"}));
  EXPECT_EQ((*lines)[2].words[4], "say \"hi\" \\ #not a comment");
  EXPECT_EQ((*lines)[3].words, (std::vector<std::string>{"expect", "text", "Empty", ""}));
}

// A # begins a tag when it starts a word after the first and a name follows directly. Inside a
// word (OK#later), before a space, at the end or at the head of a line it begins a comment, and in
// quotes it is ordinary text.
TEST(ScriptParser, AHashBeforeANameIsATagAnywhereElseAComment) {
  struct Case {
    const char* line;
    std::vector<std::string> words;
  } cases[] = {
      {"place #_PLAYER at #Spawn", {"place", "#_PLAYER", "at", "#Spawn"}},
      {"expect near #_PLAYER/Seat 1 2 3 0.5 # close enough", {"expect", "near", "#_PLAYER/Seat", "1", "2", "3", "0.5"}},
      {"tap OK#later", {"tap", "OK"}},
      {"tap OK #", {"tap", "OK"}},
      {"#_PLAYER is no command", {}},
      {"tap \"#1\"", {"tap", "#1"}},
  };
  for (const auto& c : cases) {
    std::string error;
    auto lines = app::ParseScript(c.line, error);
    ASSERT_TRUE(lines) << error;
    // No words expected means the whole line was a comment, which leaves no entry at all rather
    // than an empty one.
    if (c.words.empty()) {
      EXPECT_TRUE(lines->empty()) << c.line;
    } else {
      ASSERT_EQ(lines->size(), 1u) << c.line;
      EXPECT_EQ((*lines)[0].words, c.words) << c.line;
    }
  }
}

TEST(ScriptParser, AnOpenQuoteNamesItsLine) {
  std::string error;
  EXPECT_FALSE(app::ParseScript("wait 1\nexpect text A \"open\n", error));
  EXPECT_EQ(error, "line 2: a quote is not closed");
}

TEST(Options, ReadsFlagsAndRefusesBadOnes) {
  auto parse = [](std::vector<const char*> args, std::string& error) {
    // ParseOptions takes main's arguments, so the program's name has to come first.
    args.insert(args.begin(), "kamion");
    return app::ParseOptions(static_cast<int>(args.size()), const_cast<char**>(args.data()), error);
  };
  std::string error;
  auto o = parse({"--headless", "--frame-time", "0.02", "--seed", "42", "--prefs", "/tmp/x.db", "--script", "s.kms"},
                 error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_DOUBLE_EQ(o->frameTime, 0.02);
  EXPECT_EQ(o->seed, 42u);
  EXPECT_EQ(o->prefsPath, "/tmp/x.db");
  EXPECT_EQ(o->scriptPath, "s.kms");
  o = parse({"--record", "run.tape"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->recordPath, "run.tape");
  o = parse({"--replay", "run.tape"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->replayPath, "run.tape");
  // Refused are a frame time of zero, over 0.25 or not a number, a negative seed, a flag without
  // its value, an unknown flag, and two pairs of flags that exclude each other.
  for (auto bad : std::vector<std::vector<const char*>>{{"--frame-time", "0"},
                                                        {"--frame-time", "0.3"},
                                                        {"--frame-time", "fast"},
                                                        {"--seed", "-1"},
                                                        {"--seed"},
                                                        {"--bogus"},
                                                        {"--headless", "--offscreen"},
                                                        {"--record"},
                                                        {"--record", "a.tape", "--replay", "b.tape"}}) {
    // Without this a message left by the case before would pass the check below.
    error.clear();
    EXPECT_FALSE(parse(bad, error)) << bad[0];
    EXPECT_FALSE(error.empty());
  }
}

TEST(PrefsDump, UnscramblesScrambledEntriesAndShowsPlainOnesAsStored) {
  auto store = engine::PrefStore::Open({});
  store->SetString(game::Scramble("REKT"), game::Scramble("2000"));
  // This value does not unscramble, so the dump shows the stored text with a note and goes on to
  // the other entries.
  store->SetString(game::Scramble("Broken"), "@@@");
  store->SetString("LVL", "CityLevel");
  store->SetString("RACE", "InCity");
  store->SetInt("SELECTCARNM_", 3);
  store->SetFloat("MUSIC", 1.5f);
  auto lines = app::DescribePrefs(store->Entries());
  auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
  EXPECT_TRUE(has("scrambled REKT = 2000"));
  EXPECT_TRUE(has("scrambled Broken = (not scrambled: @@@)"));
  EXPECT_TRUE(has("text LVL = CityLevel"));
  EXPECT_TRUE(has("text RACE = InCity"));
  EXPECT_TRUE(has("int SELECTCARNM_ = 3"));
  EXPECT_TRUE(has("float MUSIC = 1.5"));
}

// Two buttons on a canvas, one of them under a panel.
class ScriptRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f.Start([this](engine::Scene& s) {
      open = &testing_support::MakeTestButton(s, "Open");
      open->gameObject().GetComponent<engine::Widget>()->position = {-300, 0};
      open->AddListener([this] { ++clicks; });
      auto* canvas = open->gameObject().parent();
      covered = &testing_support::MakeTestButton(s, "Covered", canvas);
      covered->gameObject().GetComponent<engine::Widget>()->position = {300, 0};
      // Cover shares the canvas with Covered, is centred on the same point and is made later; at
      // 300 x 200 it takes the tap meant for the button. Open, 600 units to the left, stays free.
      auto& cover = s.CreateObject("Cover", canvas);
      cover.AddComponent<engine::Widget>().Place({0.5f, 0.5f}, {300, 0}, {300, 200});
      cover.AddComponent<engine::Image>();
    });
  }
  std::optional<std::string> Run(const std::string& text) {
    std::string error;
    auto lines = app::ParseScript(text, error);
    EXPECT_TRUE(lines) << error;
    app::ScriptRunner runner(f.engine, 1.0 / 60);
    return runner.Run(*lines);
  }
  testing_support::GameFixture f;
  engine::Button* open = nullptr;
  engine::Button* covered = nullptr;
  int clicks = 0;
};

TEST_F(ScriptRunnerTest, TapsLikeAFingerAndNamesTheLineThatFails) {
  EXPECT_EQ(Run("tap Open\ntap Open\n"), std::nullopt);
  EXPECT_EQ(clicks, 2);
  struct Case {
    const char* script;
    const char* failure;
  } cases[] = {
      {"tap Covered", "line 1: \"Covered\" is covered by \"OpenCanvas/Cover\""},
      {"wait 0.1\ntap Nobody", "line 2: no object named \"Nobody\""},
      {"tap Cover", "line 1: \"Cover\" is not a button"},
      {"expect text Open \"x\"", "line 1: \"Open\" has no text"},
      {"expect scene Garage", "line 1: expected scene \"Garage\", found \"Fixture\""},
      {"expect pref scrambled REKT 5", "line 1: expected pref REKT = \"5\", found \"\""},
      {"fly away", "line 1: unknown command or wrong number of words: \"fly\""},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.script), std::string(c.failure)) << c.script;

  open->interactable = false;
  EXPECT_EQ(Run("tap Open"), std::string("line 1: \"Open\" is not interactable"));
  // The button is still not interactable, so this also fixes the order of the checks: hidden is
  // reported first.
  open->gameObject().SetActive(false);
  EXPECT_EQ(Run("tap Open"), std::string("line 1: \"Open\" is hidden"));
  // None of the failed taps reached the listener.
  EXPECT_EQ(clicks, 2);
}

TEST_F(ScriptRunnerTest, WritesAndChecksTheStoreAsTheGameKeepsIt) {
  EXPECT_EQ(Run("set pref scrambled REKT 1,000\nexpect pref scrambled REKT 1,000\n"
                "set pref int Help 1\nexpect pref int Help 1\n"
                "set pref float MUSIC 2.5\nexpect pref float MUSIC 2.5\n"
                "set pref text LVL CityLevel\nexpect pref text LVL CityLevel\n"),
            std::nullopt);
  // Reads the store directly, past the script's commands, to show that both the key and the value
  // are kept scrambled.
  EXPECT_EQ(f.prefs().GetString(game::Scramble("REKT")), game::Scramble("1,000"));
  EXPECT_EQ(Run("quit\nwait 1\n"), std::nullopt);  // quit ends the run
  EXPECT_FALSE(f.engine.running());
}

}  // namespace
