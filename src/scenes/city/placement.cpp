#include "scenes/city/placement.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdint>
#include <optional>

#include "scenes/city/city_atlas.h"
#include "scenes/city/city_layout.h"

namespace scenes::city {

namespace {

using engine::Vec3;

// The same city every time: a small integer hash stands in for chance.
uint32_t Hash(int a, int b, int c = 0) {
  // Negative inputs are fine: the casts wrap them modulo 2^32. Callers take remainders, such as h
  // % 3 for a style from 0 to 2, so changing a factor or shift here reshuffles heights, colours
  // and gaps across the city.
  uint32_t h = static_cast<uint32_t>(a) * 73856093u ^ static_cast<uint32_t>(b) * 19349663u ^
               static_cast<uint32_t>(c) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

// What stands on block (i, j), besides plain buildings.
struct BlockUse {
  int i, j;
  What what;
  float yaw;  // which way its gate opens
  std::string name;
  std::string label;
};

// The fuel stations and the drift lot open onto the inner ring; the companies' yards
// (their table) sit on the edge of the grid with their gates on the ring road.
const BlockUse kBlockUses[] = {
    {3, 1, What::FuelStation, 0, "FuelStation1", "FUEL"},
    {2, 4, What::FuelStation, 180, "FuelStation2", "FUEL"},
    {2, 2, What::DriftLot, 90, "DriftLot", "DRIFT"},
    {3, 3, What::Park, 0, "", ""},
};

std::optional<BlockUse> UseOf(int i, int j, std::span<const CompanyYard> companies) {
  for (const CompanyYard& yard : companies)
    if (yard.blockI == i && yard.blockJ == j)
      return BlockUse{i, j, What::Yard, yard.gateYaw, yard.company.placeName, SignLabel(yard.company)};
  for (const BlockUse& use : kBlockUses)
    if (use.i == i && use.j == j) return use;
  return std::nullopt;
}

class Table {
 public:
  // The reference points into the vector and holds only until the next Add, which may move the
  // rows, so a row's fields must be set before another is added. The area follows from `where`
  // alone: a long piece belongs to the area of that one point.
  Placement& Add(What what, Vec3 where, float yaw = 0) {
    Placement& p = rows_.emplace_back();
    p.what = what;
    p.where = where;
    p.yaw = yaw;
    p.area = AreaOf(where);
    return p;
  }
  std::vector<Placement> Take() { return std::move(rows_); }

 private:
  std::vector<Placement> rows_;
};

// A point `along` metres along the side of a block that faces `yaw`, `in` metres in from its kerb.
Vec3 OnBlockSide(Vec3 centre, float yaw, float along, float in) {
  // At yaw 90, `out` is +X and `side` is -Z: with along 8 and in 1.6 the point lies kBlockSize / 2
  // - 1.6 east of the centre and 8 south of it.
  float r = yaw * 3.14159265f / 180.0f;
  Vec3 out{std::sin(r), 0, std::cos(r)}, side{std::cos(r), 0, -std::sin(r)};
  return centre + out * (kBlockSize / 2 - in) + side * along;
}

void AddStreets(Table& t) {
  for (int k = 0; k < kStreets; ++k)
    for (int j = 0; j < kBlocks; ++j) {
      t.Add(What::Street, {StreetLine(k), 0, BlockLine(j)}, 0).size = {kRoadWidth, 0, kBlockSize};
      t.Add(What::Street, {BlockLine(j), 0, StreetLine(k)}, 90).size = {kRoadWidth, 0, kBlockSize};
    }
  for (int k = 0; k < kStreets; ++k)
    for (int l = 0; l < kStreets; ++l) t.Add(What::Junction, {StreetLine(k), 0, StreetLine(l)}).size = {kRoadWidth, 0, kRoadWidth};
  // The avenue out of town to the ramp, and the road across the landing field.
  const float start = -kHalfExtent - kRoadWidth / 2;
  Placement& road = t.Add(What::Street, {0, 0, (start + kRampRoadEnd) / 2}, 0);
  road.size = {kRoadWidth, 0, start - kRampRoadEnd};
  road.style = 1;
}

void AddStreetProps(Table& t, int i, int j, Vec3 c) {
  // Trees all round; lights on the north and east sides, so every street has one row.
  for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
    for (float along : {-24.0f, -8.0f, 8.0f, 24.0f}) {
      Placement& tree = t.Add(What::Tree, OnBlockSide(c, yaw, along, 1.6f), static_cast<float>(Hash(i, j, int(along)) % 360));
      uint32_t h = Hash(i * 7 + int(yaw), j, int(along));
      tree.style = static_cast<int>(h % 3);
      tree.size = {0, 6.5f + static_cast<float>(h % 5) * 0.6f, 0};
    }
    if (yaw == 0 || yaw == 90)
      for (float along : {-16.0f, 16.0f}) t.Add(What::StreetLight, OnBlockSide(c, yaw, along, 0.6f), yaw);
    // Traffic keeps right, so the lane along this side runs towards +along: a sign for its
    // drivers near each end, facing them, before the crossing ahead and after the one behind.
    const uint32_t h = Hash(i * 4 + int(yaw) / 90, j, 17);
    Placement& ahead = t.Add(What::StreetSign, OnBlockSide(c, yaw, 27, 0.45f), yaw - 90);
    ahead.style = static_cast<int>(h % 3 == 0 ? Tile::SignStop : Tile::SignCrossing);
    // North-south streets 1 and 5 have cars parked along them.
    const int street = yaw == 90 ? i + 1 : yaw == 270 ? i : -1;
    if (street == 1 || street == 5 || (h >> 4) % 2 == 0) {
      Placement& behind = t.Add(What::StreetSign, OnBlockSide(c, yaw, -21, 0.45f), yaw - 90);
      behind.style = static_cast<int>(street == 1 || street == 5 ? Tile::SignParking : Tile::SignSpeed);
    }
  }
}

void AddBuildings(Table& t, int i, int j, Vec3 c) {
  const int ring = std::max(std::abs(2 * i - 5), std::abs(2 * j - 5));  // 1 downtown .. 5 at the edge
  const int minFloors = ring == 1 ? 7 : ring == 3 ? 4 : 2;
  const int spread = ring == 1 ? 10 : ring == 3 ? 7 : 4;
  auto floors = [&](int n) { return minFloors + static_cast<int>(Hash(i, j, n) % spread); };
  // Each kind of block has its styles: towers of glass and panels, courtyards of
  // render and brick, terraces of any.
  static constexpr int kModern[] = {1, 5, 6, 7, 10, 11}, kClassic[] = {0, 2, 3, 4, 8, 9};
  const int kind = static_cast<int>(Hash(i, j) % 3);
  auto add = [&](float x, float z, float w, float d, int n) {
    Placement& b = t.Add(What::Building, c + Vec3{x, kKerbHeight, z});
    b.size = {w, floors(n) * kFloorHeight, d};
    const uint32_t h = Hash(j, i, n);
    b.style = kind == 1 ? kModern[h % 6] : kind == 0 ? kClassic[h % 6] : static_cast<int>(h % 12);
  };
  switch (kind) {
    case 0:  // eight buildings round a courtyard
      for (int a = -1, n = 0; a <= 1; ++a)
        for (int b = -1; b <= 1; ++b)
          if (a || b) add(a * 20.0f, b * 20.0f, 17, 17, n++);
      break;
    case 1:  // four towers
      for (int a = 0, n = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b) add(a * 30.0f - 15, b * 30.0f - 15, 25, 25, n++);
      break;
    default:  // terraces along the four sides
      for (int n = 0; n < 3; ++n) {
        float along = (n - 1) * 20.0f;
        add(along, 21, 19, 14, n);
        add(along, -21, 19, 14, n + 3);
      }
      add(21, 0, 14, 26, 6);
      add(-21, 0, 14, 26, 7);
      break;
  }
}

void AddYardContents(Table& t, const BlockUse& use, Vec3 c, uint32_t seed) {
  // Along the back fence: containers and a parked truck, leaving the middle free.
  auto local = [&](float x, float z) {
    // The same turn as Scenery::Turn, so local +Z is the gate side and the containers at z -24
    // line the back.
    float r = use.yaw * 3.14159265f / 180.0f;
    return c + Vec3{x * std::cos(r) + z * std::sin(r), 0, -x * std::sin(r) + z * std::cos(r)};
  };
  for (int n = 0; n < 3; ++n) {
    Placement& box = t.Add(What::Container, local(-18 + n * 13.0f, -24), use.yaw + 90);
    box.style = static_cast<int>((seed + n) % 4);
    box.size = {2.5f, 2.6f, 12};
  }
  // Stands on the first container, hence the lift by one box height, 2.6. Its style is two steps
  // on from the one below, modulo 4, so the two colours differ.
  Placement& stacked = t.Add(What::Container, local(-18, -24) + Vec3{0, 2.6f, 0}, use.yaw + 90);
  stacked.style = static_cast<int>((seed + 2) % 4);
  stacked.size = {2.5f, 2.6f, 12};
  for (int n = 0; n < 2; ++n) t.Add(What::ParkedCar, local(22, -8 + n * 6.0f), use.yaw + 90).style = static_cast<int>((seed + n) % 5);
}

void AddBlocks(Table& t, std::span<const CompanyYard> companies) {
  for (int i = 0; i < kBlocks; ++i)
    for (int j = 0; j < kBlocks; ++j) {
      Vec3 c = BlockCentre(i, j);
      const std::optional<BlockUse> use = UseOf(i, j, companies);
      Placement& slab = t.Add(What::Block, c, use ? use->yaw : 0);
      slab.size = {kBlockSize, kKerbHeight, kBlockSize};
      if (!use) {
        AddBuildings(t, i, j, c);
        AddStreetProps(t, i, j, c);
        continue;
      }
      if (use->what == What::Park) {
        t.Add(What::Park, c + Vec3{0, kKerbHeight, 0}).size = {kLotSize, 0, kLotSize};
        for (int n = 0; n < 14; ++n) {
          uint32_t h = Hash(i, j, n + 40);
          float x = static_cast<float>(h % 48) - 24, z = static_cast<float>((h >> 8) % 48) - 24;
          if (std::abs(x) < 4 || std::abs(z) < 4) x += x < 0 ? -5 : 5;  // off the paths
          Placement& tree = t.Add(What::Tree, c + Vec3{x, kKerbHeight, z}, static_cast<float>(h % 360));
          tree.style = static_cast<int>(h % 3);
          tree.size = {0, 7.0f + static_cast<float>(h % 4), 0};
        }
        for (float a : {-8.0f, 8.0f}) {
          t.Add(What::Bench, c + Vec3{a, kKerbHeight, 2.2f}, 180);
          t.Add(What::Bench, c + Vec3{2.2f, kKerbHeight, a}, 270);
        }
        AddStreetProps(t, i, j, c);
        continue;
      }
      slab.style = use->what == What::DriftLot ? kRingThrough : kRing;
      Placement& place = t.Add(use->what, c, use->yaw);
      place.name = use->name;
      place.label = use->label;
      place.size = {kLotSize, 0, kLotSize};
      if (use->what == What::Yard) {
        place.tag = "Yard";
        AddYardContents(t, *use, c, Hash(i, j));
      } else if (use->what == What::FuelStation) {
        place.tag = "FuelStation";
        t.Add(What::ParkedCar, OnBlockSide(c, use->yaw + 180, 14, 10), use->yaw + 90).style = 2;
      }
    }
}

void AddKerbsideParking(Table& t) {
  // Cars stand in the kerb lane of the streets that no traffic loop uses.
  for (int k : {1, 5})
    for (int j = 0; j < kBlocks; ++j)
      for (int side : {-1, 1})
        for (float along : {-20.0f, -13.0f, 13.0f, 20.0f}) {
          // About a third of the places stay empty. The last input is a product, so 20 on the east
          // side and -20 on the west share a hash and are filled or left empty together.
          if (Hash(k, j, int(along) * side) % 3 == 0) continue;
          // North-south street k: the east side's traffic heads north.
          Placement& car = t.Add(What::ParkedCar, {StreetLine(k) + side * LaneOffset(1), 0, BlockLine(j) + along},
                                 side > 0 ? 0.0f : 180.0f);
          car.style = static_cast<int>(Hash(j, k, int(along)) % 5);
        }
}

void AddCountry(Table& t) {
  Placement& ramp = t.Add(What::Ramp, {0, 0, kRampToeZ - kRampLength / 2}, 180);
  ramp.name = "KhakiRamp";
  ramp.size = {kRampWidth, kRampHeight, kRampLength};
  // Unlike the ramp, the landing is placed by its near end, not its centre: AddLanding draws it
  // from local z 0 onwards, and yaw 180 sends that south.
  Placement& landing = t.Add(What::Landing, {0, 0, kLandingStartZ}, 180);
  landing.size = {kLandingWidth, kLandingHeight, kLandingBack + kLandingTop + kLandingLength};
  // Trees along the way out of town.
  for (int n = 0; n < 16; ++n) {
    float z = -262 - n * 16.0f;
    if (z < kRampToeZ + 4 && z > kLandingStartZ - kLandingLength - 4) continue;
    for (int side : {-1, 1}) {
      uint32_t h = Hash(n, side, 9);
      Placement& tree = t.Add(What::Tree, {side * (kRoadWidth / 2 + 4.0f + static_cast<float>(h % 4)), 0, z},
                              static_cast<float>(h % 360));
      tree.style = static_cast<int>(h % 3);
      tree.size = {0, 6.0f + static_cast<float>(h % 5), 0};
    }
  }
}

void AddModeObjects(Table& t) {
  auto spawn = [&](const char* name, Vec3 at, float yaw) {
    Placement& s = t.Add(What::Spawn, at, yaw);
    s.name = name;
    s.active = false;
  };
  spawn("InCitySpawn", {LaneOffset(1), 0, -200}, 0);
  spawn("InDriftSpawn", BlockCentre(2, 2) + Vec3{0, 0, -14}, 0);
  spawn("InErtefaSpawn", {0, 0, -262}, 180);
  Placement& traffics = t.Add(What::Group, {});
  traffics.name = "Traffics";
  traffics.active = false;
  // Both roads start off: the traffic setting turns on one of them or both.
  for (const char* road : {"Road1", "Road2"}) {
    Placement& group = t.Add(What::Group, {});
    group.name = road;
    group.parent = "Traffics";
    group.active = false;
  }
}

void AddViewpoints(Table& t) {
  Placement& group = t.Add(What::Group, {});
  group.name = "Viewpoints";
  auto view = [&](const char* name, Vec3 at, float yaw, float pitch) {
    Placement& v = t.Add(What::Viewpoint, at, yaw);
    v.name = name;
    v.parent = "Viewpoints";
    v.pitch = pitch;
    v.area = group.area;
  };
  view("StreetView", {2.5f, 3.2f, -228}, 2, 4);
  view("YardView", {-247, 4, 108}, 55, -2);
  view("RampView", {-12, 8, -314}, 150, 15);
  view("DriftView", {-4, 14, -4}, 225, 24);
}

}  // namespace

int AreaOf(Vec3 p) {
  // Only z decides what is country. The half metre of slack keeps pieces standing right on the
  // outer edge in the grid.
  if (p.z < -kHalfExtent - kRoadWidth / 2 - 0.5f) return kGridAreas;
  // Clamping sends points beyond the other edges to the nearest grid area. Rows go by z: z cell 1
  // and x cell 2 give 1 * 3 + 2 = 5.
  auto cell = [](float v) { return std::clamp(static_cast<int>(std::floor((v + kHalfExtent) / (2 * kPitch))), 0, 2); };
  return cell(p.z) * 3 + cell(p.x);
}

std::string SignLabel(const game::cargo::Company& company) {
  std::string label = company.placeName;
  for (char& c : label) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return label;
}

std::vector<Placement> CityPlacements(std::span<const CompanyYard> companies) {
  Table t;
  AddStreets(t);
  AddBlocks(t, companies);
  AddKerbsideParking(t);
  AddCountry(t);
  AddModeObjects(t);
  AddViewpoints(t);
  return t.Take();
}

}  // namespace scenes::city
