/*
 * Swaps a recording sink in for the engine's, so tests can query what was logged; meanwhile
 * nothing is forwarded to the earlier sink.
 */
#pragma once
// Collects the log lines written while it lives, then puts the old sink back.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/log.h"

namespace testing_support {

class LogCapture {
 public:
  LogCapture() {
    previous_ = engine::SetLogSink([this](engine::LogLevel level, const std::string& line) {
      lines.push_back(line);
      levels_.push_back(level);
    });
  }
  ~LogCapture() { engine::SetLogSink(std::move(previous_)); }
  // The installed sink holds this object's address, and a copy's destructor would restore the old
  // sink too early.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Contains(const std::string& part) const {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
  std::size_t count(engine::LogLevel level) const {
    return static_cast<std::size_t>(std::count(levels_.begin(), levels_.end(), level));
  }
  std::size_t size() const { return lines.size(); }
  // Needs at least one captured line, as back() on an empty vector is undefined.
  const std::string& last() const { return lines.back(); }

  std::vector<std::string> lines;

 private:
  engine::LogSink previous_;
  // Grows in step with lines, but clearing lines leaves count() unchanged.
  std::vector<engine::LogLevel> levels_;
};

}  // namespace testing_support
