/*
 * Turns argv into an Options value in one pass from left to right, then refuses pairs of options
 * that cannot be combined. The first error ends the parse with a message in `error` and an empty
 * result. A repeated option overwrites its earlier value. Asking for help just sets a flag, so the
 * rest of the line is still checked.
 */
#include "app/options.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/frame_pacer.h"

namespace app {
namespace {

bool ParseDouble(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  // The whole text must be a number: "0.5s" stops at the 's' and is refused. Empty text needs its
  // own test, because strtod then leaves `end` on the terminator. "nan" passes here, but the range
  // test on --frame-time refuses it.
  return end && *end == '\0' && !text.empty();
}

}  // namespace

std::string UsageText() {
  // The limit and the defaults are plain text here, so a change to kMaxFrameDelta or to the
  // defaults in Options has to be repeated by hand.
  return "usage: kamion [--headless | --offscreen] [--frame-time S] [--seed N] [--prefs PATH]\n"
         "              [--fresh-prefs] [--script FILE] [--record FILE | --replay FILE] [--prefs-dump] [--offline]\n"
         "  --headless      run without a window, drawing or sound, at a fixed frame time\n"
         "  --offscreen     draw without a window (no display needed), at a fixed frame time\n"
         "  --frame-time S  seconds per frame in headless and offscreen runs, at most 0.25\n"
         "                  (default 1/60)\n"
         "  --seed N        seed of the game's random numbers (default 1)\n"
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
    // Takes the next argument and moves `i` onto it, so the loop does not read it as an option.
    // The argument is taken whatever it looks like: "--prefs --offline" sets the path to
    // "--offline".
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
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
      if (!value(v)) return std::nullopt;
      // Longer frames are cut short by the engine, so game time would lag behind what
      // a script's waits count on.
      if (!ParseDouble(v, o.frameTime) || !(o.frameTime > 0 && o.frameTime <= engine::kMaxFrameDelta)) {
        char limit[32];
        std::snprintf(limit, sizeof limit, "%g", engine::kMaxFrameDelta);
        error = "--frame-time takes seconds above 0 and at most " + std::string(limit) +
                " (the longest frame the game runs), not \"" + v + "\"";
        return std::nullopt;
      }
    } else if (arg == "--seed") {
      if (!value(v)) return std::nullopt;
      // from_chars takes no sign, leading space or overflow for an unsigned type, and `end` shows
      // whether text is left over, so "-1", " 7" and "12x" are all refused.
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), o.seed);
      if (ec != std::errc() || end != v.data() + v.size()) {
        error = "--seed takes a whole number, not \"" + v + "\"";
        return std::nullopt;
      }
    } else if (arg == "--prefs") {
      if (!value(o.prefsPath)) return std::nullopt;
    } else if (arg == "--script") {
      if (!value(o.scriptPath)) return std::nullopt;
    } else if (arg == "--record") {
      if (!value(o.recordPath)) return std::nullopt;
    } else if (arg == "--replay") {
      if (!value(o.replayPath)) return std::nullopt;
    } else {
      error = "unknown option " + std::string(arg);
      return std::nullopt;
    }
  }
  // Tested after the loop so that the order of the two options does not matter.
  if (o.headless && o.offscreen) {
    error = "--headless and --offscreen exclude each other";
    return std::nullopt;
  }
  if (!o.recordPath.empty() && !o.replayPath.empty()) {
    error = "--record and --replay exclude each other";
    return std::nullopt;
  }
  return o;
}

}  // namespace app
