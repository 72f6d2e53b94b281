#include "engine/log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {
LogSink& Sink() {
  static LogSink sink;
  return sink;
}
std::string& LastLine() {
  static std::string last;
  return last;
}
const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

void Log(LogLevel level, const std::string& line) {
  // Per-frame handlers meet the same problem every frame: say it once.
  std::string& last = LastLine();
  if (line == last) return;
  last = line;
  if (Sink()) {
    Sink()(level, line);
    return;
  }
  std::fprintf(stderr, "kamion %s: %s\n", LevelName(level), line.c_str());
}

LogSink SetLogSink(LogSink sink) {
  LastLine().clear();
  return std::exchange(Sink(), std::move(sink));
}

}  // namespace engine
