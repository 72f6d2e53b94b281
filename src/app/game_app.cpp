/*
 * Takes parsed options to a finished run and returns the process's exit status. RunGame checks the
 * inputs, picks a platform and hands it to Play, which builds the engine, loads the splash scene
 * and drives frames from a script, a replay, a fixed step or the real clock. A dump of the store
 * returns before any engine exists, and a missing display turns into a tour played offscreen.
 * Status 2 means that an option, script or tape was refused, 1 that the work itself failed.
 */
#include "app/game_app.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/prefs_dump.h"
#include "app/script_runner.h"
#include "app/tape_deck.h"
#include "app/tour.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "kits/ads/rewarded_ad.h"
#include "kits/vehicle/vehicle_settings.h"
#include "scenes/scene_catalog.h"
#include "scenes/scene_names.h"
#if defined(KAMION_HAS_SDL) && __has_include("engine/sdl/sdl_platform.h")
// Needs both the build flag and the header; otherwise MakePlatform compiles down to its error
// branch.
#define KAMION_WINDOW 1
#include "engine/sdl/sdl_platform.h"
#endif

namespace app {
namespace {

std::filesystem::path PrefsPath(const Options& o) {
  return o.prefsPath.empty() ? engine::DefaultPrefsPath() : std::filesystem::path(o.prefsPath);
}

// Reads the store without changing anything on disk.
int DumpPrefs(const Options& o) {
  const auto path = PrefsPath(o);
  const auto reading = engine::PrefStore::Read(path);
  const std::string where = engine::Printable(path.string());
  switch (reading.verdict) {
    case engine::FileVerdict::Missing:
      std::fprintf(stderr, "kamion: there is no save store at %s\n", where.c_str());
      return 1;
    case engine::FileVerdict::Damaged:
      std::fprintf(stderr, "kamion: the store %s failed its check: %s\n", where.c_str(),
                   engine::Printable(reading.problem).c_str());
      return 1;
    case engine::FileVerdict::Unreadable:
      std::fprintf(stderr, "kamion: cannot read the store %s: %s\n", where.c_str(),
                   engine::Printable(reading.problem).c_str());
      return 1;
    case engine::FileVerdict::Fresh:
    case engine::FileVerdict::Healthy:
      break;
  }
  // Entries go to stdout and complaints to stderr, so a redirected dump holds nothing but entries.
  for (const auto& line : DescribePrefs(reading.entries)) std::printf("%s\n", line.c_str());
  return 0;
}

// A script is a file or a pipe (a shell's <(...)); a folder would read as nothing forever.
std::optional<std::string> ReadScript(const std::string& path, std::string& error) {
  std::error_code ec;
  // The error_code overload keeps a bad path from throwing; a path that does not exist falls
  // through to the open below, which reports it.
  const auto type = std::filesystem::status(path, ec).type();
  if (type == std::filesystem::file_type::directory) {
    error = "--script " + engine::Printable(path) + " is a folder, not a script";
    return std::nullopt;
  }
  std::ifstream in(path);
  std::stringstream text;
  if (in) text << in.rdbuf();
  // Copying an empty file sets the fail bit on `text`, not on `in`, so it passes here and yields
  // an empty string.
  if (!in || in.bad()) {
    error = "cannot read script " + engine::Printable(path);
    return std::nullopt;
  }
  return text.str();
}

// The save store named by --prefs is a file, or nothing yet: a folder, a FIFO or a
// device there is refused, and left as it is.
std::optional<std::string> RefusedStorePath(const Options& o) {
  if (o.prefsPath.empty()) return std::nullopt;
  std::error_code ec;
  const auto status = std::filesystem::status(o.prefsPath, ec);
  // status() follows links, so a symlink to a regular file is accepted; symlink_status() below
  // only words the message.
  if (!std::filesystem::exists(status) || std::filesystem::is_regular_file(status)) return std::nullopt;
  const bool link = std::filesystem::is_symlink(std::filesystem::symlink_status(o.prefsPath, ec));
  return "--prefs " + engine::Printable(o.prefsPath) + " is " + (link ? "a symlink to " : "") +
         engine::KindOfPath(status.type()) + ", not a save file; it is left as it is";
}

// Returns null with `error` filled in when no window or offscreen surface can be had; the caller
// decides whether that ends the run.
std::unique_ptr<engine::Platform> MakePlatform(bool offscreen, std::string& error) {
#ifdef KAMION_WINDOW
  engine::SdlPlatformOptions sdl;
  sdl.offscreen = offscreen;
  return engine::CreateSdlPlatform(sdl, &error);
#else
  (void)offscreen;
  error = "this build has no window support";
  return nullptr;
#endif
}

// Runs the game with `platform` until it quits or the script ends.
int Play(const Options& o, std::unique_ptr<engine::Platform> platform, const std::string& scriptText,
         bool fixedFrames) {
  std::string error;
  std::optional<std::vector<ScriptLine>> script;
  // Empty text means no script, which leaves the choice of frame driver to the tapes and
  // `fixedFrames`.
  if (!scriptText.empty()) {
    script = ParseScript(scriptText, error);
    if (!script) {
      std::fprintf(stderr, "kamion: script: %s\n", error.c_str());
      return 2;
    }
  }
  // Script and tapes are checked before the store is touched, so a mistake in either returns while
  // `freshPrefs` has deleted nothing. The frame time handed over is 0 when the real clock paces
  // the game.
  auto tapes = TapeDeck::Prepare(o, fixedFrames ? o.frameTime : 0, script.has_value(), error);
  if (!tapes) {
    std::fprintf(stderr, "kamion: %s\n", error.c_str());
    return 2;
  }
  auto path = PrefsPath(o);
  // Has to come before Open, which would otherwise read the old entries.
  if (o.freshPrefs) engine::RemoveStoreFiles(path);
  engine::Engine engine(std::move(platform), engine::PrefStore::Open(path), o.seed);
  vehicle::VehicleSettings::Of(engine).Reset(engine.platform().isPhone());
  ads::AdNetwork::Of(engine).online = !o.offline;
  // Settings, tapes and launcher are all in place before the splash scene loads below, so its
  // first frame already runs with them.
  if (!tapes->Attach(engine, error)) {
    std::fprintf(stderr, "kamion: %s\n", error.c_str());
    return 2;
  }
  // Reports success without starting anything; it reads argv.back(), so a launch needs at least
  // one argument.
  if (o.headless) engine.app().SetLauncher([](const std::vector<std::string>& argv) {
    engine::LogInfo("headless run: not opening " + argv.back());
    return true;
  });
  scenes::RegisterAll(engine.scenes());
  engine.scenes().LoadNow(scenes::kSplash);

  int status = 0;
  // A script wins over a replay, a replay over fixed frames, and the real clock is the last
  // resort. A failed script still reaches Shutdown and only changes the status.
  if (script) {
    ScriptRunner runner(engine, o.frameTime);
    if (auto failure = runner.Run(*script)) {
      std::fprintf(stderr, "kamion: script %s: %s\n", o.scriptPath.empty() ? "(tour)" : o.scriptPath.c_str(),
                   failure->c_str());
      status = 1;
    }
  } else if (InputReplay* replay = tapes->replay()) {
    // Each frame gets its recorded delta, and the run ends with the tape or earlier if the game
    // quits.
    for (std::size_t i = 0; i < replay->frameCount() && engine.running(); ++i) engine.Frame(replay->delta(i));
  } else if (fixedFrames) {
    while (engine.running()) engine.Frame(o.frameTime);
  } else {
    auto last = std::chrono::steady_clock::now();
    while (engine.running()) {
      // Measured from the start of one frame to the start of the next, so the delta includes the
      // time Frame itself took; the first is close to zero.
      auto now = std::chrono::steady_clock::now();
      engine.Frame(std::chrono::duration<double>(now - last).count());
      last = now;
    }
  }
  engine.Shutdown();
  return status;
}

// No display: say so and play the tour offscreen, photographing it.
int PlayTour(const Options& o) {
  std::error_code failed;
  std::filesystem::path folder = std::filesystem::absolute("kamion-tour", failed);
  if (!failed) std::filesystem::create_directories(folder, failed);
  if (failed) {
    std::fprintf(stderr, "kamion: no display, and no folder here for the tour's screenshots (kamion-tour: %s)\n",
                 failed.message().c_str());
    return 1;
  }
  std::printf("No display is available: playing a short tour offscreen instead; its screenshots go to %s\n",
              folder.c_str());
  // Pushes the notice out before the tour runs, since redirected output is buffered.
  std::fflush(stdout);
  std::string error;
  auto platform = MakePlatform(true, error);
  if (!platform) {
    std::fprintf(stderr, "kamion: offscreen drawing failed too (%s); nothing can be shown here\n", error.c_str());
    return 1;
  }
  // The copy points the store into the tour's folder, so `freshPrefs` erases the previous tour's
  // save and not the player's.
  Options tour = o;
  tour.prefsPath = (folder / "tour-save.db").string();
  tour.freshPrefs = true;
  int status = Play(tour, std::move(platform), TourScript(folder.string()), true);
  if (status == 0) std::printf("Tour finished: open the PNG files in %s\n", folder.c_str());
  return status;
}

}  // namespace

int RunGame(const Options& o) {
  // Comes first because both the dump and the game would open this path.
  if (auto refused = RefusedStorePath(o)) {
    std::fprintf(stderr, "kamion: %s\n", refused->c_str());
    return 2;
  }
  if (o.prefsDump) return DumpPrefs(o);
  std::string scriptText;
  if (!o.scriptPath.empty()) {
    std::string error;
    auto text = ReadScript(o.scriptPath, error);
    if (!text) {
      std::fprintf(stderr, "kamion: %s\n", error.c_str());
      return 2;
    }
    scriptText = *text;
  }
  if (o.headless) return Play(o, std::make_unique<engine::HeadlessPlatform>(), scriptText, true);

  std::string error;
  auto platform = MakePlatform(o.offscreen, error);
  if (!platform) {
    // Only a plain windowed start falls back to the tour; whoever asked for offscreen drawing or
    // gave a script gets the error instead.
    if (o.offscreen || !scriptText.empty()) {
      std::fprintf(stderr, "kamion: %s\n", error.c_str());
      return 1;
    }
    return PlayTour(o);  // the platform has logged why
  }
  // Scripted and offscreen runs advance by `frameTime` however long a frame really takes, so a
  // slow machine plays the same steps.
  bool fixedFrames = o.offscreen || !scriptText.empty();
  return Play(o, std::move(platform), scriptText, fixedFrames);
}

}  // namespace app
