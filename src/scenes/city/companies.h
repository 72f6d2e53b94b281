#pragma once
// The city's freight companies, in the job board's order: who each is on the board and
// the block its yard fills. This one table makes the yards, their pickup and delivery
// zones, the board's destination lists and the maps' names of the yards and the signs
// over their gates, so a company more is a row more (on a block of its own at the edge
// of the grid). The display names are Persian in the display font's glyph encoding
// (stored in visual order, each letter in its joined form); the comments give their
// reading.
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
    {{"Velkor", "V", "n¼§²» ÁoMnIM"}, 0, 1, 270, 0x1E5AA8},  // باربری ولکور, Velkor Haulage
    {{"Torvin", "T", "¸Än¼U Si¼w"}, 0, 4, 270, 0xB3261E},  // سوخت تورین, Torvin Fuel
    {{"Quenna", "Q", "I¹G¼¨ ÂÄIÃµÃ{"}, 5, 1, 90, 0x2E8B57},  // شیمیایی کوئنا, Quenna Chemicals
    {{"Dravel", "D", "Ï»Hnj nILºH"}, 5, 4, 90, 0x6A3D9A},  // انبار دراول, Dravel Depot
    {{"Sorrin", "S", "¸Än¼w ³k¹¬"}, 1, 0, 180, 0xD9822B},  // گندم سورین, Sorrin Grain
    {{"Pellam", "P", "³I±Q oÃ{"}, 4, 0, 180, 0x00838F},  // شیر پلام, Pellam Milk
    {{"Ulmora", "U", "Hn¼µ²»H ½I¬nI¨"}, 1, 5, 0, 0x8D6E63},  // کارگاه اولمورا, Ulmora Works
    {{"Mobrin", "M", "¸ÄoM¼¶ nk¹M"}, 4, 5, 0, 0x37474F},  // بندر موبرین, Mobrin Port
}};

// The table a level is built from: the city's companies, or a test's.
using CompanyTable = std::vector<CompanyYard>;
inline CompanyTable CityCompanies() { return {kCompanies.begin(), kCompanies.end()}; }

}  // namespace scenes::city
