/*
 * Steps a rewarded advert through a test game and compares what it reports, in order and in time,
 * then checks how the advert settings are read. StartSdk puts the component into a fresh game,
 * Reports turns its callbacks into lines of text in one list, and the tests move the game clock
 * and compare that list with the lines they expect. Listeners go on before Load, so an early
 * report is caught as well. The settings tests need no game: they parse text or a temporary file
 * and look at the result and the log.
 */
#include "kits/ads/rewarded_ad.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/game_fixture.h"
#include "kits/ads/ad_config.h"

namespace {

using testing_support::GameFixture;

constexpr const char* kToken = "00000000-0000-4000-8000-000000000000";
constexpr const char* kCode = "5f2b9c1e-7d4a-4b8e-9a61-3c0d2e8f4a17";

// Every report the SDK makes, in the order it makes them.
struct Reports {
  std::vector<std::string> lines;
  // The callbacks keep a pointer to this object, so it has to stay at the same address for as long
  // as the SDK may report.
  void Listen(ads::RewardedAd& sdk) {
    sdk.SetAdResultListener([this](ads::AdResult r, const std::string&) {
      lines.push_back("result " + std::to_string(static_cast<int>(r)));
    });
    sdk.SetLoadReadyListener([this](const std::string& code, const std::string&) { lines.push_back("ready " + code); });
    sdk.SetLoadErrorListener([this](const std::string&, ads::LoadError e) {
      lines.push_back("error " + std::to_string(static_cast<int>(e)));
    });
    sdk.SetRewardReadyListener([this](const std::string& reward) { lines.push_back("reward " + reward); });
  }
};

// Builds the same text as the listener in Reports, with the enum as its number; change the two
// together or the comparisons fail.
std::string Result(ads::AdResult r) { return "result " + std::to_string(static_cast<int>(r)); }
std::string Error(ads::LoadError e) { return "error " + std::to_string(static_cast<int>(e)); }

// The units are set while the scene is built, ahead of Initialize. The scene owns the component,
// so the reference is good only while the fixture lives.
ads::RewardedAd& StartSdk(GameFixture& f, const std::string& token) {
  ads::RewardedAd* sdk = nullptr;
  f.Start([&](engine::Scene& scene) {
    sdk = &scene.CreateObject("RewardedAd").AddComponent<ads::RewardedAd>();
    sdk->networkUnits = {{"coins800", kCode, "800"}};
  });
  sdk->Initialize(token, false);
  return *sdk;
}

TEST(RewardedAd, LoadsAfterItsDelayOrReportsWhyNot) {
  struct Case {
    const char* name;
    const char* token;
    bool online;
    const char* code;
    std::string report;
    // Seconds from Load to the report. The test looks 0.1 s before it and 0.05 s after it: for a
    // delay of 1 s, at 0.9 s and 1.05 s.
    float after;
  } cases[] = {
      {"ready", kToken, true, kCode, std::string("ready ") + kCode, ads::RewardedAd::kLoadSeconds},
      {"offline", kToken, false, kCode, Error(ads::LoadError::NoInternetAccess), ads::RewardedAd::kFailSeconds},
      {"unknown unit", kToken, true, "no-such-unit", Error(ads::LoadError::AdUnitNotFound),
       ads::RewardedAd::kFailSeconds},
      {"malformed token", "not-a-token", true, kCode, Result(ads::AdResult::BadTokenUsed),
       ads::RewardedAd::kFailSeconds},
      {"offline with a bad token", "", false, kCode, Result(ads::AdResult::BadTokenUsed),
       ads::RewardedAd::kFailSeconds},
  };
  for (const auto& c : cases) {
    GameFixture f;
    ads::RewardedAd& sdk = StartSdk(f, c.token);
    ads::AdNetwork::Of(f.engine).online = c.online;
    Reports reports;
    reports.Listen(sdk);
    sdk.Load(c.code);
    f.Seconds(c.after - 0.1);
    EXPECT_TRUE(reports.lines.empty()) << c.name << ": reported before its delay";
    f.Seconds(0.15);
    EXPECT_EQ(reports.lines, std::vector<std::string>{c.report}) << c.name;
    f.Seconds(2);
    EXPECT_EQ(reports.lines.size(), 1u) << c.name << ": reported once";
    EXPECT_FALSE(sdk.showing()) << c.name;
  }
}

TEST(RewardedAd, AFullViewReportsTheResultThenTheRewardAndASkipOnlyTheResult) {
  struct Case {
    const char* name;
    bool skip;
    std::vector<std::string> afterReady;
  } cases[] = {
      {"full view", false, {Result(ads::AdResult::VideoClosedAfterFullView), "reward 800"}},
      {"skipped", true, {Result(ads::AdResult::SkippedAndClosed)}},
  };
  for (const auto& c : cases) {
    GameFixture f;
    ads::RewardedAd& sdk = StartSdk(f, kToken);
    Reports reports;
    reports.Listen(sdk);
    sdk.Load(kCode);
    f.Seconds(ads::RewardedAd::kLoadSeconds + 0.1);
    ASSERT_EQ(reports.lines.size(), 1u) << c.name;
    // Drops the ready line, so the later comparison covers only what Show and closing bring.
    reports.lines.clear();
    sdk.Show(kCode);
    ASSERT_TRUE(sdk.showing()) << c.name;
    EXPECT_EQ(f.engine.time().timeScale, 0.0f) << c.name << ": the advert holds the game";
    engine::GameObject* skip = f.scene().Find("AdvertSkip");
    engine::GameObject* close = f.scene().Find("AdvertClose");
    ASSERT_TRUE(skip && close);
    // The checks fall at kSkipAfter - 0.2, then kSkipAfter + 0.2, and for a full view at
    // kAdvertSeconds + 0.2. The game's time scale is 0 meanwhile, so the countdown cannot depend
    // on scaled time.
    f.Seconds(ads::RewardedAd::kSkipAfter - 0.2);
    EXPECT_FALSE(skip->activeSelf()) << c.name;
    sdk.CloseAdvert();  // no close before the countdown ends
    EXPECT_TRUE(sdk.showing()) << c.name;
    f.Seconds(0.4);
    EXPECT_TRUE(skip->activeSelf()) << c.name;
    if (c.skip) {
      sdk.Skip();
    } else {
      f.Seconds(ads::RewardedAd::kAdvertSeconds - ads::RewardedAd::kSkipAfter);
      EXPECT_FALSE(skip->activeSelf());
      EXPECT_TRUE(close->activeSelf());
      sdk.Skip();  // too late to skip: the view is full
      EXPECT_TRUE(sdk.showing());
      sdk.CloseAdvert();
    }
    EXPECT_EQ(reports.lines, c.afterReady) << c.name;
    EXPECT_FALSE(sdk.showing()) << c.name;
    EXPECT_EQ(f.engine.time().timeScale, 1.0f) << c.name;
    f.Frames(1);
    EXPECT_EQ(f.scene().Find("RewardedAdScreen"), nullptr) << c.name;
    // The advert is spent: showing it again finds none ready.
    sdk.Show(kCode);
    EXPECT_EQ(reports.lines.back(), Result(ads::AdResult::NoAdReady)) << c.name;
  }
}

TEST(AdConfig, ReadsTheTokenAndUnitsAndSkipsWhatItCannotRead) {
  testing_support::LogCapture quiet;
  const ads::AdConfig config = ads::ParseAdConfig(
      "# comment\n"
      "\n"
      "token 11111111-2222-4333-8444-555555555555\n"
      "unit coins800 abc 800\n"
      "unit broken\n"
      "colour blue\n"
      "unit spare def 100\n");
  EXPECT_EQ(config.token, "11111111-2222-4333-8444-555555555555");
  // Two of the three unit lines count: "unit broken" has no code or reward. The spare unit stands
  // after both bad lines, so parsing goes on past them.
  ASSERT_EQ(config.units.size(), 2u);
  EXPECT_EQ(config.units[0].name, "coins800");
  EXPECT_EQ(config.units[0].code, "abc");
  EXPECT_EQ(config.units[0].reward, "800");
  EXPECT_EQ(config.units[1].name, "spare");
  EXPECT_TRUE(quiet.Contains("unit broken"));
  EXPECT_TRUE(quiet.Contains("colour blue"));

  // Reads the game's own settings, so a change to that data alone can fail this test.
  const ads::AdConfig shipped = ads::LoadShippedAdConfig();
  EXPECT_TRUE(ads::IsUuid(shipped.token)) << "the game ships a token in the network's form";
  EXPECT_FALSE(shipped.units.empty());
}

TEST(AdConfig, AFileFarLargerThanAnySettingsIsIgnoredWithoutBeingReadWhole) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("kamion-adverts-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path path = dir / "adverts.cfg";
  const std::string settings = "token 11111111-2222-4333-8444-555555555555\nunit coins800 abc 800\n";
  // The stream is a temporary and closes at the end of its statement, so the text is written out
  // before the file is stretched; size must not be below the text's length.
  auto write = [&](std::uintmax_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << settings << "# padding\n";
    fs::resize_file(path, size);  // the rest reads as NUL bytes, and takes no space
  };
  testing_support::LogCapture log;

  write(ads::kMaxAdConfigBytes);
  auto config = ads::ReadAdConfig(path);
  ASSERT_TRUE(config);
  EXPECT_EQ(config->units.size(), 1u) << "a file at the limit is read";
  EXPECT_FALSE(log.Contains("larger than"));

  for (const std::uintmax_t size : {ads::kMaxAdConfigBytes + 1, std::uintmax_t{200} << 20}) {
    SCOPED_TRACE(size);
    write(size);
    config = ads::ReadAdConfig(path);
    // Too large gives an empty config, while a missing file gives no value at all, as the last
    // check shows.
    ASSERT_TRUE(config);
    EXPECT_TRUE(config->units.empty()) << "the adverts say they are unavailable";
    EXPECT_TRUE(config->token.empty());
    EXPECT_TRUE(log.Contains(path.string() + " is larger than 65536 bytes"));
  }
  fs::remove_all(dir);
  EXPECT_FALSE(ads::ReadAdConfig(path)) << "no file";
}

// Letters may be in either case. After the empty text, each rejected one breaks a single rule: no
// dashes, 11 digits in the last group, 13 digits there, a g, an underscore for a dash.
TEST(AdConfig, TokensAreUuidsInTheirTextForm) {
  struct Case {
    const char* text;
    bool uuid;
  } cases[] = {{"00000000-0000-4000-8000-000000000000", true},
               {"5F2B9C1E-7D4A-4B8E-9A61-3C0D2E8F4A17", true},
               {"", false},
               {"00000000000040008000000000000000", false},
               {"00000000-0000-4000-8000-00000000000", false},
               {"00000000-0000-4000-8000-0000000000000", false},
               {"0000000g-0000-4000-8000-000000000000", false},
               {"00000000_0000-4000-8000-000000000000", false}};
  for (const auto& c : cases) EXPECT_EQ(ads::IsUuid(c.text), c.uuid) << c.text;
}

}  // namespace
