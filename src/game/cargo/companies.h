#pragma once
// The eight freight companies, in the board's fixed order: the place name their yard
// gives the place holder, the one-letter code their delivery zones are named with, and
// the name the board shows when a job goes there.
#include <array>
#include <optional>
#include <string_view>

namespace game::cargo {

struct Company {
  const char* placeName;
  const char* code;
  const char* displayName;
};

inline constexpr std::array<Company, 8> kCompanies{{
    {"Velkor", "V", "Velkor Haulage"},
    {"Torvin", "T", "Torvin Oil"},
    {"Quenna", "Q", "Quenna Chemicals"},
    {"Dravel", "D", "Dravel Depot"},
    {"Sorrin", "S", "Sorrin Mills"},
    {"Pellam", "P", "Pellam Dairy"},
    {"Ulmora", "U", "Ulmora Works"},
    {"Mobrin", "M", "Mobrin Port"},
}};

// The company's index in kCompanies, by place name or by destination code.
inline std::optional<std::size_t> CompanyByPlace(std::string_view placeName) {
  for (std::size_t i = 0; i < kCompanies.size(); ++i)
    if (placeName == kCompanies[i].placeName) return i;
  return std::nullopt;
}
inline std::optional<std::size_t> CompanyByCode(std::string_view code) {
  for (std::size_t i = 0; i < kCompanies.size(); ++i)
    if (code == kCompanies[i].code) return i;
  return std::nullopt;
}

// Destination indices a pickup draws from: 0 to 6, so every list holds at least seven.
inline constexpr int kDestinationsPerCompany = 7;

}  // namespace game::cargo
