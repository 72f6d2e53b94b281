/*
 * Turns the argument list into an Options value, or into one message saying what is wrong with it.
 * ParseOptions walks the arguments once from left to right: an option sets a flag or takes the
 * argument after it as its value, and the first bad one ends the walk. Rules about two options are
 * checked after the walk, so the order on the command line does not matter to them. Options are
 * only recorded here; no file is opened and nothing is run.
 */
#include "app/options.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/frame_pacer.h"

namespace app {
namespace {

// strtod stops at the first character it cannot use, so the text is a number only when it stopped
// on the terminator: "0.02s" stops at the s and fails. An empty text also stops on the terminator,
// hence the last test. "nan" and "inf" get through, so a caller has to check the range.
bool ParseDouble(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end && *end == '\0' && !text.empty();
}

// A frame shorter than a millisecond would make a script's seconds of waiting run
// thousands of frames each.
constexpr double kMinFrameTime = 0.001;

// %g drops trailing zeros, so the limit reads 0.001 in the message where std::to_string would give
// 0.001000.
std::string Shown(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

std::string UsageText() {
  return "usage: kamion [--headless | --offscreen] [--frame-time S] [--seed N] [--prefs PATH]\n"
         "              [--fresh-prefs] [--script FILE] [--record FILE | --replay FILE] [--prefs-dump] [--offline]\n"
         "  --headless      run without a window, drawing or sound, at a fixed frame time\n"
         "  --offscreen     draw without a window (no display needed), at a fixed frame time\n"
         "  --frame-time S  seconds per frame in headless and offscreen runs, from 0.001 to 0.25\n"
         "                  (default 1/60)\n"
         "  --seed N        seed of the game's random numbers, 0 to 2^64 - 1 (default 1)\n"
         "  --prefs PATH    the save store to use (default: the user's data folder)\n"
         "  --fresh-prefs   start from an empty save store (deletes the file first)\n"
         "  --script FILE   play a script of commands (see docs/scripts.md)\n"
         "  --record FILE   write the run's inputs frame by frame\n"
         "  --replay FILE   play a recording's inputs back in place of the devices and the script\n"
         "  --prefs-dump    print every entry of the save store and exit\n"
         "  --offline       play without a network: adverts cannot load\n";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // Moves i past the value so that the loop does not read it as an option. The next argument is
    // taken whatever it looks like: "--script --offline" names a script called --offline.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    // An empty path would quietly mean "none": no save, no script, no tape.
    auto path = [&](std::string& out) {
      if (!value(out)) return false;
      if (!out.empty()) return true;
      error = std::string(arg) + " takes a path, not an empty text";
      return false;
    };
    std::string v;
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--offscreen") {
      o.offscreen = true;
    } else if (arg == "--fresh-prefs") {
      o.freshPrefs = true;
    } else if (arg == "--offline") {
      o.offline = true;
    } else if (arg == "--prefs-dump") {
      o.prefsDump = true;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--frame-time") {
      // The range test is written as "not inside" because NaN compares false with everything and
      // is refused that way.
      if (!value(v)) return std::nullopt;
      // Longer frames are cut short by the engine, so game time would lag behind what
      // a script's waits count on.
      if (!ParseDouble(v, o.frameTime) || !(o.frameTime >= kMinFrameTime && o.frameTime <= engine::kMaxFrameDelta)) {
        error = "--frame-time takes seconds from " + Shown(kMinFrameTime) + " to at most " +
                Shown(engine::kMaxFrameDelta) + " (the longest frame the game runs), not \"" + v + "\"";
        return std::nullopt;
      }
    } else if (arg == "--seed") {
      if (!value(v)) return std::nullopt;
      // from_chars takes no sign or leading space for an unsigned number and reports overflow, so
      // "-1" and 2^64 set ec. For "12x" it succeeds but leaves end at the x, which the second test
      // catches.
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), o.seed);
      if (ec != std::errc() || end != v.data() + v.size()) {
        error = "--seed takes a whole number from 0 to " + std::to_string(UINT64_MAX) + ", not \"" + v + "\"";
        return std::nullopt;
      }
    } else if (arg == "--prefs") {
      if (!path(o.prefsPath)) return std::nullopt;
    } else if (arg == "--script") {
      if (!path(o.scriptPath)) return std::nullopt;
    } else if (arg == "--record") {
      if (!path(o.recordPath)) return std::nullopt;
    } else if (arg == "--replay") {
      if (!path(o.replayPath)) return std::nullopt;
    } else {
      error = "unknown option " + std::string(arg);
      return std::nullopt;
    }
  }
  if (o.headless && o.offscreen) {
    error = "--headless and --offscreen exclude each other";
    return std::nullopt;
  }
  // An empty path can stand for "not given" here because the path lambda refuses empty values.
  if (!o.recordPath.empty() && !o.replayPath.empty()) {
    error = "--record and --replay exclude each other";
    return std::nullopt;
  }
  return o;
}

}  // namespace app
