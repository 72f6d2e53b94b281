#pragma once
// The advert network's settings shipped with the game (data/adverts.cfg): the
// application token and the advert units, read as text, one entry a line:
//   token UUID
//   unit NAME CODE REWARD
// Blank lines and lines starting with # are skipped; a malformed line is skipped and logged.
#include <filesystem>
#include <string>
#include <vector>

namespace ads {

struct UnitConfig {
  std::string name;
  std::string code;
  std::string reward;
};

struct AdConfig {
  std::string token;
  std::vector<UnitConfig> units;
};

AdConfig ParseAdConfig(const std::string& text);
// The shipped file: beside the executable (data/adverts.cfg), else the source tree's.
// Empty when neither can be read.
AdConfig LoadShippedAdConfig();
// True for a UUID in its 36-character text form (8-4-4-4-12 hex digits).
bool IsUuid(const std::string& text);

}  // namespace ads
