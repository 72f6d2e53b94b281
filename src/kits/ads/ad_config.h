#pragma once
// The advert network's settings shipped with the game (data/adverts.cfg): the
// application token and the advert units, read as text, one entry a line:
//   token UUID
//   unit NAME CODE REWARD
// Blank lines and lines starting with # are skipped; a malformed line is skipped and logged.
#include <cstdint>
#include <filesystem>
#include <optional>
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

// The largest settings file read: the shipped one is a few hundred bytes, and a file of
// hundreds of megabytes would take gigabytes of memory to read and parse.
inline constexpr std::uintmax_t kMaxAdConfigBytes = 64 * 1024;

AdConfig ParseAdConfig(const std::string& text);
// Reads a settings file: null when it cannot be opened; empty settings (and a log line)
// when it is larger than kMaxAdConfigBytes, of which no more than that is read.
std::optional<AdConfig> ReadAdConfig(const std::filesystem::path& path);
// The shipped file: beside the executable (data/adverts.cfg), else the source tree's.
// Empty when neither can be read: the adverts then say they are unavailable.
AdConfig LoadShippedAdConfig();
// True for a UUID in its 36-character text form (8-4-4-4-12 hex digits).
bool IsUuid(const std::string& text);

}  // namespace ads
