#pragma once
// The script language of headless and offscreen runs: one command a line, words split
// at spaces, "double quotes" keep spaces (\" and \\ inside). '#' starts a comment,
// except at the start of a word after the command when a name follows it: "#_PLAYER"
// names a tag.
// See docs/scripts.md for the commands.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct ScriptLine {
  int number = 0;                  // 1-based line in the file
  std::vector<std::string> words;  // command first
};

// Null with a message naming the line when a quote is left open.
std::optional<std::vector<ScriptLine>> ParseScript(const std::string& text, std::string& error);

}  // namespace app
