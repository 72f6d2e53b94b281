#pragma once
// The city as a table: every street, block, building, prop and named place, where it
// stands and how it looks. The loading stages build it an area at a time (see `area`),
// so every piece of the city is decided here and built by the builders in this folder.
#include <span>
#include <string>
#include <vector>

#include "engine/math.h"
#include "scenes/city/companies.h"

namespace scenes::city {

enum class What {
  // Merged into their area's scenery mesh.
  Street,       // asphalt and its markings; size.z is the length, yaw 0 runs north-south
  Junction,     // a crossing of two streets, with its zebra crossings
  Block,        // a block's paved slab; kRing styles keep only its sidewalk, the lot at road level (its place lays it)
  Building,     // size = footprint x height; style picks the facade; yaw turns its front
  Tree,         // style picks the crown's colour; size.y is the height
  StreetLight,  // the arm reaches along local +Z, over the road
  StreetSign,   // a sign on a post facing local +Z; style is its Tile
  ParkedCar,    // style picks the paint; local +Z is its front
  Bench,
  Container,    // a shipping container; style picks the colour
  Landing,      // the landing slope and field beyond the jump ramp
  Park,         // grass and paths of a park block
  // Built as objects of their own, named `name`.
  Yard,         // a freight company's fenced lot; `label` is on the sign over its gate at local +Z
  FuelStation,  // forecourt, canopy and pumps; the forecourt opens at local +Z
  DriftLot,     // an open lot walled with tyres, gaps at local +Z and -Z
  Ramp,         // the jump ramp, rising along local +Z
  Spawn,        // where a mode puts the player's car (its local +Z is the car's heading)
  Group,        // an empty object that holds others (`parent` names it)
  Viewpoint,    // where a camera looks at a place from: tours, tests, maps
};

// Block slab styles.
constexpr int kPaved = 0;
constexpr int kRing = 1;         // a gateway at local +Z
constexpr int kRingThrough = 2;  // gateways at local +Z and -Z

struct Placement {
  What what = What::Building;
  engine::Vec3 where{};   // the ground point under its centre
  float yaw = 0;          // degrees about +Y; 90 turns local +Z to +X
  float pitch = 0;        // degrees down (viewpoints)
  std::string name;       // the object's name; empty for merged scenery
  std::string tag;
  std::string parent;     // the object it is built under (by name), empty for a root
  engine::Vec3 size{};
  int style = 0;
  std::string label;      // the text on its sign
  bool active = true;     // false: built hidden
  int area = 0;           // the loading stage that builds it (see kAreas)
};

// Areas: 3 x 3 squares of 2 x 2 blocks, then the country south of the grid.
constexpr int kGridAreas = 9;
constexpr int kAreas = kGridAreas + 1;
int AreaOf(engine::Vec3 p);

// A yard's sign: its company's place name in capitals.
std::string SignLabel(const game::cargo::Company& company);

// The city with a yard for each company of the table.
std::vector<Placement> CityPlacements(std::span<const CompanyYard> companies = kCompanies);

}  // namespace scenes::city
