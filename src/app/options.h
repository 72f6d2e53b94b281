#pragma once
// The command line of the game.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
  bool headless = false;     // no window, no drawing, no sound
  bool offscreen = false;    // drawn without a window (SDL offscreen driver)
  double frameTime = 1.0 / 60.0;  // seconds per frame in headless and offscreen runs
  uint64_t seed = 1;
  std::string prefsPath;     // empty: the user's data folder
  bool freshPrefs = false;   // start from an empty store (deletes the file first)
  std::string scriptPath;
  std::string recordPath;    // writes the run's inputs frame by frame
  std::string replayPath;    // plays recorded inputs back in place of devices and script
  bool prefsDump = false;
  bool offline = false;      // the advert network cannot be reached
  bool help = false;
};

// Null with a message in `error` when the command line is wrong.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
std::string UsageText();

}  // namespace app
