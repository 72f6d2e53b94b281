/*
 * Finds, reads and parses the advert settings. LoadShippedAdConfig tries its places in order,
 * ReadAdConfig bounds the size of the text, and ParseAdConfig turns it into a token and units.
 * IsUuid stands apart: parsing stores the token without checking its form.
 */
#include "kits/ads/ad_config.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "engine/log.h"

namespace ads {

AdConfig ParseAdConfig(const std::string& text) {
  AdConfig config;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string kind;
    if (!(words >> kind) || kind[0] == '#') continue;
    // A bare "token" fails the read and falls through to the warning; with several token lines the
    // last one wins.
    if (kind == "token" && words >> config.token) continue;
    UnitConfig unit;
    // All three words must be present; further words on the line are ignored.
    if (kind == "unit" && words >> unit.name >> unit.code >> unit.reward) {
      config.units.push_back(unit);
      continue;
    }
    engine::LogWarning("advert settings: line \"" + line + "\" is not understood");
  }
  return config;
}

std::optional<AdConfig> ReadAdConfig(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  // One byte past the limit tells a file at the limit from a larger one.
  std::string text(kMaxAdConfigBytes + 1, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A smaller file fills only part of the buffer, so the padding zeros are cut off here.
  text.resize(static_cast<std::size_t>(file.gcount()));
  if (text.size() > kMaxAdConfigBytes) {
    engine::LogWarning("advert settings: " + path.string() + " is larger than " + std::to_string(kMaxAdConfigBytes) +
                       " bytes, far more than any settings; it is ignored and adverts stay off");
    // Empty settings, not null, so LoadShippedAdConfig stops at this file and does not try the
    // next place.
    return AdConfig{};
  }
  return ParseAdConfig(text);
}

AdConfig LoadShippedAdConfig() {
  std::vector<std::filesystem::path> places;
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) places.push_back(exe.parent_path() / "data" / "adverts.cfg");
#ifdef KAMION_DATA_DIR
  places.push_back(std::filesystem::path(KAMION_DATA_DIR) / "adverts.cfg");
#endif
  for (const auto& place : places) {
    if (auto config = ReadAdConfig(place)) return *config;
  }
  engine::LogWarning("advert settings: data/adverts.cfg not found; adverts stay off");
  return {};
}

bool IsUuid(const std::string& text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != '-') return false;
    } else if (!std::isxdigit(static_cast<unsigned char>(c))) {
      return false;
    }
  }
  return true;
}

}  // namespace ads
