/*
 * Splits a script into lines of words with a small state machine over the characters of each line.
 * Blank and comment lines are dropped but still counted, so a ScriptLine has at least one word and
 * keeps its number in the file.
 */
#include "app/script.h"

#include <sstream>

namespace app {
namespace {

// "#_PLAYER" names a tag; "# note" and a '#' inside a word start a comment.
bool StartsTag(const std::string& raw, std::size_t i) {
  return i + 1 < raw.size() && raw[i + 1] != ' ' && raw[i + 1] != '\t';
}

}  // namespace

std::optional<std::vector<ScriptLine>> ParseScript(const std::string& text, std::string& error) {
  std::vector<ScriptLine> lines;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    // getline leaves the '\r' of a Windows line ending, which would otherwise become part of the
    // last word.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    ScriptLine line{number, {}};
    std::string word;
    bool inWord = false, quoted = false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
      char c = raw[i];
      if (quoted) {
        if (c == '\\' && i + 1 < raw.size() && (raw[i + 1] == '"' || raw[i + 1] == '\\')) {
          word += raw[++i];
        } else if (c == '"') {
          quoted = false;
        } else {
          word += c;
        }
      } else if (c == '#' && (inWord || line.words.empty() || !StartsTag(raw, i))) {
        // A word already begun is still kept below: "wait 2#note" gives "wait" and "2".
        break;
      } else if (c == '"') {
        // Setting `inWord` too makes "" count as an empty word, and lets quotes join the text
        // around them: a"b c"d is the one word ab cd.
        quoted = inWord = true;
      } else if (c == ' ' || c == '\t') {
        if (inWord) line.words.push_back(std::move(word));
        word.clear();
        inWord = false;
      } else {
        word += c;
        inWord = true;
      }
    }
    if (quoted) {
      error = "line " + std::to_string(number) + ": a quote is not closed";
      return std::nullopt;
    }
    if (inWord) line.words.push_back(std::move(word));
    if (!line.words.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace app
