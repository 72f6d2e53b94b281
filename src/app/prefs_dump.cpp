/*
 * Turns store entries into printable lines, one for each entry and in the order given. Text
 * entries are first tested for a scrambled key, which decides whether key and value are shown
 * unscrambled or as stored.
 */
#include "app/prefs_dump.h"

#include <cstdio>

#include "engine/log.h"
#include "engine/pref_store.h"
#include "game/save/scramble.h"

namespace app {
namespace {

bool IsReadableText(const std::string& text) {
  if (text.empty() || text.find("\xEF\xBF\xBD") != std::string::npos) return false;
  // The bytes are read as unsigned so that those of 0x80 and above, as in UTF-8 text, are not
  // taken for control characters.
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

// A text entry is taken for a scrambled one when its key unscrambles to readable text
// that scrambles back to the same key.
std::optional<std::string> ScrambledKeyName(const std::string& key) {
  auto name = game::Unscramble(key);
  if (!name || !IsReadableText(*name) || game::Scramble(*name) != key) return std::nullopt;
  return name;
}

std::string FloatText(float v) {
  char buf[64];
  // Nine significant digits are enough to tell any two floats apart: 0.1f prints as 0.100000001.
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

}  // namespace

std::vector<std::string> DescribePrefs(const std::vector<engine::PrefEntry>& entries) {
  using engine::Printable;
  std::vector<std::string> lines;
  for (const auto& entry : entries) {
    switch (entry.kind()) {
      case engine::PrefKind::Int:
        lines.push_back("int " + Printable(entry.key) + " = " + std::to_string(std::get<int32_t>(entry.value)));
        break;
      case engine::PrefKind::Float:
        lines.push_back("float " + Printable(entry.key) + " = " + FloatText(std::get<float>(entry.value)));
        break;
      case engine::PrefKind::Text: {
        const auto& value = std::get<std::string>(entry.value);
        if (auto name = ScrambledKeyName(entry.key)) {
          // The key alone marks the entry as scrambled, so a value that does not unscramble is
          // still listed, with its stored text in the note.
          auto plain = game::Unscramble(value);
          lines.push_back("scrambled " + Printable(*name) + " = " +
                          Printable(plain ? *plain : "(not scrambled: " + value + ")"));
        } else {
          lines.push_back("text " + Printable(entry.key) + " = " + Printable(value));
        }
        break;
      }
    }
  }
  return lines;
}

}  // namespace app
