#pragma once
// The city's freight companies, in the job board's order: who each is on the board and
// the block its yard fills. This one table makes the yards, their pickup and delivery
// zones, the board's destination lists and the maps' names of the yards and the signs
// over their gates, so a company more is a row more (on a block of its own at the edge
// of the grid).
#include <array>
#include <vector>

#include "game/cargo/companies.h"

namespace scenes::city {

struct CompanyYard {
  game::cargo::Company company;
  int blockI, blockJ;  // the block the yard fills (city_layout's grid)
  float gateYaw;       // which way its gate opens, onto the ring road
  unsigned signColor;  // the board of the sign over its gate (0xRRGGBB)
};

inline constexpr std::array<CompanyYard, 8> kCompanies{{
    {{"Velkor", "V", "Velkor Haulage"}, 0, 1, 270, 0x1E5AA8},
    {{"Torvin", "T", "Torvin Oil"}, 0, 4, 270, 0xB3261E},
    {{"Quenna", "Q", "Quenna Chemicals"}, 5, 1, 90, 0x2E8B57},
    {{"Dravel", "D", "Dravel Depot"}, 5, 4, 90, 0x6A3D9A},
    {{"Sorrin", "S", "Sorrin Mills"}, 1, 0, 180, 0xD9822B},
    {{"Pellam", "P", "Pellam Dairy"}, 4, 0, 180, 0x00838F},
    {{"Ulmora", "U", "Ulmora Works"}, 1, 5, 0, 0x8D6E63},
    {{"Mobrin", "M", "Mobrin Port"}, 4, 5, 0, 0x37474F},
}};

// The table a level is built from: the city's companies, or a test's.
using CompanyTable = std::vector<CompanyYard>;
inline CompanyTable CityCompanies() { return {kCompanies.begin(), kCompanies.end()}; }

}  // namespace scenes::city
