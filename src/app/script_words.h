#pragma once
// Reading and quoting the words of a script line.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace app {

inline std::optional<double> Number(const std::string& text) {
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  if (text.empty() || !end || *end != '\0' || !std::isfinite(v)) return std::nullopt;
  return v;
}

inline std::optional<bool> Flag(const std::string& text) {
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

inline std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// Within 1e-4, relative to the expected value once it is past 1.
inline bool NearlyEqual(double a, double b) { return std::fabs(a - b) <= 1e-4 * std::max(1.0, std::fabs(b)); }

// A number as a script would write it: up to 6 significant digits.
inline std::string NumberText(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

}  // namespace app
