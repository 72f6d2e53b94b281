#pragma once
// One clear line per event, to stderr unless a test or the app installs another sink.
// A line that repeats one of the last eight distinct lines is dropped.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel, const std::string&)>;

void Log(LogLevel level, const std::string& line);
inline void LogInfo(const std::string& line) { Log(LogLevel::Info, line); }
inline void LogWarning(const std::string& line) { Log(LogLevel::Warning, line); }
inline void LogError(const std::string& line) { Log(LogLevel::Error, line); }

// Replaces the sink and returns the previous one; an empty sink restores stderr.
LogSink SetLogSink(LogSink sink);

// The text with every control character (C0, DEL, C1) and every byte that is not UTF-8
// written as \xNN, so a value from a tampered save cannot steer the terminal. Every log
// line passes through it.
std::string Printable(std::string_view text);

}  // namespace engine
