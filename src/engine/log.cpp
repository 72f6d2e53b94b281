#include "engine/log.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <cstdio>
#include <utility>

namespace engine {
namespace {
LogSink& Sink() {
  static LogSink sink;
  return sink;
}
// The last few distinct lines, oldest first: per-frame handlers that meet a problem
// each frame may take turns, so one line before is not enough to quiet them.
constexpr std::size_t kRememberedLines = 8;
std::deque<std::string>& RecentLines() {
  static std::deque<std::string> recent;
  return recent;
}
const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
// Length of the UTF-8 sequence at text[i] that encodes a printable character, or 0.
std::size_t PrintableSequence(std::string_view text, std::size_t i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b = byte(i);
  if (b < 0x80) return b >= 0x20 && b != 0x7f ? 1 : 0;
  const std::size_t len = (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || i + len > text.size()) return 0;
  uint32_t cp = b & (0x7Fu >> len);
  for (std::size_t k = 1; k < len; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3Fu);
  }
  static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kSmallest[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  if (cp < 0xA0) return 0;  // C1 controls: 0x9B starts an escape sequence on some terminals
  return len;
}

}  // namespace

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (const std::size_t len = PrintableSequence(text, i)) {
      out.append(text, i, len);
      i += len;
      continue;
    }
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(text[i]));
    out += hex;
    ++i;
  }
  return out;
}

void Log(LogLevel level, const std::string& raw) {
  const std::string line = Printable(raw);
  // Per-frame handlers meet the same problems every frame: say each once.
  std::deque<std::string>& recent = RecentLines();
  if (std::find(recent.begin(), recent.end(), line) != recent.end()) return;
  recent.push_back(line);
  if (recent.size() > kRememberedLines) recent.pop_front();
  if (Sink()) {
    Sink()(level, line);
    return;
  }
  std::fprintf(stderr, "kamion %s: %s\n", LevelName(level), line.c_str());
}

LogSink SetLogSink(LogSink sink) {
  RecentLines().clear();
  return std::exchange(Sink(), std::move(sink));
}

}  // namespace engine
