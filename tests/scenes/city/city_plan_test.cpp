// The city's placement table: the places every later feature stands on, where they
// are, and the traffic lanes round the streets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "scenes/city/city_atlas.h"
#include "scenes/city/city_layout.h"
#include "scenes/city/placement.h"
#include "scenes/city/traffic_roads.h"

namespace {

using engine::Vec3;
using scenes::city::Placement;
using scenes::city::What;
namespace city = scenes::city;

// Finds the placement called `name`, or null when there is none. It scans the whole plan instead
// of stopping at the first hit, so a second placement of that name fails the calling test; the
// last one is then returned. The pointer looks into `plan`, which must outlive it.
const Placement* Named(const std::vector<Placement>& plan, const std::string& name) {
  const Placement* found = nullptr;
  for (const Placement& p : plan)
    if (p.name == name) {
      EXPECT_EQ(found, nullptr) << name << " is placed twice";
      found = &p;
    }
  return found;
}

// The unit heading on the ground for a yaw in degrees: 0 faces +z and 90 faces +x.
Vec3 Forward(float yaw) {
  float r = yaw * 3.14159265f / 180;
  return {std::sin(r), 0, std::cos(r)};
}

TEST(CityPlan, NamesEveryPlaceOnceWithItsKindTagAndState) {
  const auto plan = city::CityPlacements();
  struct Expected {
    std::string name;
    What what;
    std::string tag, parent;
    bool active;
  };
  std::vector<Expected> expected = {
      {"FuelStation1", What::FuelStation, "FuelStation", "", true},
      {"FuelStation2", What::FuelStation, "FuelStation", "", true},
      {"DriftLot", What::DriftLot, "", "", true},
      {"KhakiRamp", What::Ramp, "", "", true},
      {"InCitySpawn", What::Spawn, "", "", false},
      {"InDriftSpawn", What::Spawn, "", "", false},
      {"InErtefaSpawn", What::Spawn, "", "", false},
      {"Traffics", What::Group, "", "", false},
      {"Road1", What::Group, "", "Traffics", false},
      {"Road2", What::Group, "", "Traffics", false},
  };
  for (const auto& yard : city::kCompanies) expected.push_back({yard.company.placeName, What::Yard, "Yard", "", true});
  // The asserts on a missing place end the whole test, since the checks after them read through
  // the pointer.
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.name);
    const Placement* p = Named(plan, e.name);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->what, e.what);
    EXPECT_EQ(p->tag, e.tag);
    EXPECT_EQ(p->parent, e.parent);
    EXPECT_EQ(p->active, e.active);
  }
  // Each yard's sign carries its company's name, and no two yards share a lot.
  std::set<std::pair<int, int>> lots;
  for (const auto& row : city::kCompanies) {
    const char* company = row.company.placeName;
    const Placement* yard = Named(plan, company);
    ASSERT_NE(yard, nullptr);
    // The label has to be the place name in capitals, letter for letter, and also one that HasSign
    // knows.
    std::string upper = company;
    std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
    EXPECT_EQ(yard->label, upper);
    EXPECT_TRUE(city::HasSign(yard->label)) << company;
    EXPECT_GE(yard->size.x, 50) << company << ": room for a truck and trailer to turn";
    // Lots are told apart by their centres cut to whole units; insert reports false when an
    // earlier yard already took that pair. This catches yards on the same spot, not ones that
    // merely overlap.
    EXPECT_TRUE(lots.insert({int(yard->where.x), int(yard->where.z)}).second) << company;
  }
}

TEST(CityPlan, AGridOfSixBySixBlocksWithVariedBuildingsAndStreetFurniture) {
  const auto plan = city::CityPlacements();
  std::map<What, int> count;
  std::set<int> heights, styles;
  for (const Placement& p : plan) {
    count[p.what]++;
    if (p.what == What::Building) {
      // Heights are counted in whole floors, rounded so that float error cannot make one height
      // look like two.
      heights.insert(static_cast<int>(std::lround(p.size.y / city::kFloorHeight)));
      styles.insert(p.style);
    }
  }
  EXPECT_EQ(count[What::Block], 36);
  // Six blocks a side lie between seven streets each way, so 7 x 7 = 49 crossings. Each of the 2 x
  // 7 streets has 6 stretches between them, 84 in all, and the ramp's road makes 85.
  EXPECT_EQ(count[What::Junction], 49);
  EXPECT_EQ(count[What::Street], 2 * 7 * 6 + 1) << "every stretch between junctions, and the road to the ramp";
  EXPECT_GE(count[What::Building], 100);
  EXPECT_GE(heights.size(), 10u) << "buildings of many heights";
  EXPECT_EQ(styles.size(), static_cast<std::size_t>(city::kFacadeStyles)) << "every facade is used";
  EXPECT_GE(count[What::Tree], 200);
  EXPECT_GE(count[What::StreetLight], 50);
  EXPECT_GE(count[What::ParkedCar], 20);
  EXPECT_EQ(count[What::Landing], 1);
}

TEST(CityPlan, EachModeSpawnsInItsOwnArea) {
  const auto plan = city::CityPlacements();
  const Placement* drift = Named(plan, "DriftLot");
  const Placement* ramp = Named(plan, "KhakiRamp");
  const Placement* inCity = Named(plan, "InCitySpawn");
  const Placement* inDrift = Named(plan, "InDriftSpawn");
  const Placement* inErtefa = Named(plan, "InErtefaSpawn");
  ASSERT_TRUE(drift && ramp && inCity && inDrift && inErtefa);

  EXPECT_TRUE(city::OnRoad(inCity->where)) << "free drive starts on a street";
  // On the right of the street's centre line for its heading (traffic keeps right).
  Vec3 right{Forward(inCity->yaw).z, 0, -Forward(inCity->yaw).x};
  // Taking away the spawn's own z leaves its offset from the line x = 0, so this holds only for a
  // spawn on the street running along z there. At yaw 0 right is +x and x must be positive; at yaw
  // 180 right is -x and x must be negative.
  EXPECT_GT(engine::Dot(inCity->where - Vec3{0, 0, inCity->where.z}, right), 0);

  // Half the lot less a margin of 4, so the car does not start at the very edge. The x size serves
  // for both axes.
  const float lot = drift->size.x / 2 - 4;
  EXPECT_LT(std::fabs(inDrift->where.x - drift->where.x), lot);
  EXPECT_LT(std::fabs(inDrift->where.z - drift->where.z), lot);

  // Ramp jump: on the run-up road, facing the ramp, with room to speed up.
  EXPECT_TRUE(city::OnRoad(inErtefa->where));
  Vec3 toRamp = ramp->where - inErtefa->where;
  // A dot product of unit vectors above 0.99 allows about 8 degrees between the two headings.
  EXPECT_GT(engine::Dot(engine::Normalized(toRamp), Forward(inErtefa->yaw)), 0.99f);
  EXPECT_GT(toRamp.Length(), 60);
  EXPECT_GT(engine::Dot(Forward(ramp->yaw), Forward(inErtefa->yaw)), 0.99f) << "the ramp rises the way the car drives";
}

TEST(CityPlan, EveryLoadingStageHasAShareOfTheWork) {
  const auto plan = city::CityPlacements();
  std::vector<int> buildings(city::kAreas), any(city::kAreas);
  int total = 0;
  for (const Placement& p : plan) {
    // Both bounds are asserted before the area is used as an index into the counts below.
    ASSERT_GE(p.area, 0);
    ASSERT_LT(p.area, city::kAreas);
    any[p.area]++;
    if (p.what == What::Building) buildings[p.area]++, total++;
  }
  for (int a = 0; a < city::kAreas; ++a) {
    EXPECT_GT(any[a], 0) << "area " << a;
    // No area may hold more than a quarter of the buildings; multiplying keeps the comparison in
    // whole numbers.
    EXPECT_LE(buildings[a] * 4, total) << "area " << a << " builds too much of the city in one frame";
  }
}

// The junction square (centre) a point stands in, if any.
std::optional<std::pair<int, int>> JunctionAt(Vec3 p) {
  // k counts the streets across x and l those across z. The edges belong to the square, so a node
  // exactly on the border is already inside.
  for (int k = 0; k < city::kStreets; ++k)
    for (int l = 0; l < city::kStreets; ++l)
      if (std::fabs(p.x - city::StreetLine(k)) <= city::kRoadWidth / 2 &&
          std::fabs(p.z - city::StreetLine(l)) <= city::kRoadWidth / 2)
        return std::make_pair(k, l);
  return std::nullopt;
}

TEST(TrafficRoads, AreClosedLoopsInTheRightLaneThatBrakeBeforeEveryJunction) {
  for (int road : {1, 2}) {
    SCOPED_TRACE("Road" + std::to_string(road));
    const auto nodes = city::TrafficRoad(road);
    ASSERT_GE(nodes.size(), 20u);
    // A set, so a junction the loop enters twice counts once.
    std::set<std::pair<int, int>> junctionsEntered;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      const auto& a = nodes[i];
      const auto& b = nodes[(i + 1) % nodes.size()];  // the last leads back to the first
      // The size is added before taking 1 because i is unsigned: with 24 nodes, node 0 gives 23,
      // the last one.
      const auto& before = nodes[(i + nodes.size() - 1) % nodes.size()];
      SCOPED_TRACE("node " + std::to_string(i));
      EXPECT_TRUE(city::OnRoad(a.position));
      EXPECT_EQ(a.position.y, 0) << "on the road surface";
      const float gap = (b.position - a.position).Length();
      EXPECT_GT(gap, 1);
      // The longest gap allowed plus those 5 m makes 24, which leaves 1 m to spare.
      EXPECT_LE(gap, 19) << "a driver reaching a node 5 m short of it is within 25 m of the next";
      // Entering a junction: the node before it brakes, and braking nodes are only there.
      auto here = JunctionAt(a.position), last = JunctionAt(before.position), next = JunctionAt(b.position);
      // Only the first node inside a square counts as entering it; further nodes in the same
      // square have `here` equal to `last`.
      if (here && here != last) {
        EXPECT_TRUE(before.braking);
        junctionsEntered.insert(*here);
      }
      if (a.braking) {
        EXPECT_TRUE(next.has_value() && !here) << "brakes only just before a junction";
      }
      // Between junctions the lane is the kerb-side one right of the centre line.
      if (!here && !next) {
        Vec3 d = engine::Normalized(b.position - a.position);
        Vec3 right{d.z, 0, -d.x};
        // Streets lie on multiples of kPitch, so rounding the coordinate across the lane finds the
        // nearest centre line. The offset is then signed by the direction of travel: 3 to the +x
        // side heading +z gives 3 x 1, and 3 to the -x side heading -z gives -3 x -1, again 3.
        // Driving on the wrong side would come out negative.
        float line = std::fabs(d.z) > 0.5f ? std::round(a.position.x / city::kPitch) * city::kPitch
                                           : std::round(a.position.z / city::kPitch) * city::kPitch;
        float offset = std::fabs(d.z) > 0.5f ? (a.position.x - line) * right.x : (a.position.z - line) * right.z;
        EXPECT_NEAR(offset, city::LaneOffset(1), 0.01f);
      }
    }
    // Round a square of streets: 2 x 4 junctions along each side, 4 of them corners.
    EXPECT_EQ(junctionsEntered.size(), road == 1 ? 8u : 24u);
  }
  // A road number beyond the two gives an empty chain.
  EXPECT_TRUE(city::TrafficRoad(3).empty());
}

}  // namespace
