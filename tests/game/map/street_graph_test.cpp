#include "game/map/street_graph.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/mesh.h"
#include "game/map/route_line.h"

namespace {

using engine::Vec3;

// A 3 x 3 grid of junctions 100 m apart (x and z 0, 100, 200), node index 3 * ix + iz.
game::StreetGraph Grid() {
  game::StreetGraph g;
  for (int x = 0; x < 3; ++x)
    for (int z = 0; z < 3; ++z) g.AddNode({x * 100.0f, 0, z * 100.0f});
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b + 1 < 3; ++b) {
      g.AddEdge(3 * a + b, 3 * a + b + 1);    // along z
      g.AddEdge(3 * b + a, 3 * (b + 1) + a);  // along x
    }
  return g;
}

float Length(const std::vector<Vec3>& points) {
  float sum = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const Vec3 d = points[i] - points[i - 1];
    sum += std::sqrt(d.x * d.x + d.z * d.z);
  }
  return sum;
}

void ExpectPoints(const std::vector<Vec3>& got, const std::vector<Vec3>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-3) << i;
    EXPECT_NEAR(got[i].z, want[i].z, 1e-3) << i;
  }
}

TEST(StreetGraph, TakesTheShortestWayAndOfEqualOnesTheOneWithFewestTurns) {
  const game::StreetGraph g = Grid();
  const struct {
    const char* name;
    Vec3 from;
    int to;
    std::vector<Vec3> points;
  } cases[] = {
      // Joins the street at its nearest point, then two straight runs, not a staircase.
      {"corner to corner", {-8, 0, 40}, 8, {{-8, 0, 40}, {0, 0, 40}, {0, 0, 200}, {200, 0, 200}}},
      // Already on the street: no joining point; straight through the middle junction.
      {"along a street", {0, 0, 30}, 2, {{0, 0, 30}, {0, 0, 200}}},
      // Nearer to the far end of its street: goes that way round.
      {"the nearer end", {100, 0, 190}, 8, {{100, 0, 190}, {100, 0, 200}, {200, 0, 200}}},
      {"standing on the goal", {200, 0, 200}, 8, {{200, 0, 200}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectPoints(g.Route(c.from, c.to), c.points);
  }
}

TEST(StreetGraph, ADetourIsTakenOnlyWhenItIsShorter) {
  // A square with a long way round: a -- b direct (300 m) or a, c, d, b (3 x 100 m + 0).
  game::StreetGraph g;
  const int a = g.AddNode({0, 0, 0}), b = g.AddNode({300, 0, 0});
  const int c = g.AddNode({0, 0, 90}), d = g.AddNode({300, 0, 90});
  g.AddEdge(a, b);
  g.AddEdge(a, c);
  g.AddEdge(c, d);
  g.AddEdge(d, b);
  EXPECT_NEAR(Length(g.Route({0, 0, 0}, b)), 300, 1e-3);
  // From halfway up the side to d: up and across (45 + 300), not down, along and up
  // (45 + 300 + 90).
  const auto up = g.Route({0, 0, 45}, d);
  EXPECT_NEAR(Length(up), 345, 1e-3);
  ExpectPoints(up, {{0, 0, 45}, {0, 0, 90}, {300, 0, 90}});
}

TEST(StreetGraph, JoiningSplitsAStreetOnceAndAWayInLeadsToItsZone) {
  game::StreetGraph g = Grid();
  const int nodes = g.nodeCount();
  // The middle of the street x 0 .. 100 at z 200, twice: one new node.
  const int front = g.JoinAt({50, 0, 203});
  EXPECT_EQ(g.nodeCount(), nodes + 1);
  EXPECT_EQ(g.JoinAt({50, 0, 199}), front);
  EXPECT_EQ(g.JoinAt({100.2f, 0, 200}), 5) << "an end within half a metre is that end";
  const int gate = g.AddNode({50, 0, 230}), zone = g.AddNode({50, 0, 260});
  g.AddEdge(front, gate);
  g.AddEdge(gate, zone);
  ExpectPoints(g.Route({200, 0, 100}, zone), {{200, 0, 100}, {200, 0, 200}, {50, 0, 200}, {50, 0, 260}});
  // The split street still leads both ways past the new node.
  EXPECT_NEAR(Length(g.Route({0, 0, 200}, 5)), 100, 1e-3);
}

TEST(StreetGraph, NoWayWithoutStreetsOrToANodeNothingReaches) {
  game::StreetGraph empty;
  EXPECT_TRUE(empty.Route({0, 0, 0}, 0).empty());
  game::StreetGraph g = Grid();
  const int island = g.AddNode({500, 0, 500});
  EXPECT_TRUE(g.Route({0, 0, 0}, island).empty());
  EXPECT_TRUE(g.Route({0, 0, 0}, 99).empty());
}

TEST(RouteBand, FollowsItsPointsAtTheGivenWidthFacingUp) {
  engine::Mesh band;
  // North 100 m, then east 50 m: a mitred corner.
  game::BuildBand(band, {{0, 0, 0}, {0, 0, 100}, {50, 0, 100}}, 6, 0.35f);
  ASSERT_EQ(band.positions.size(), 6u);
  ASSERT_EQ(band.indices.size(), 12u);
  const Vec3 expected[] = {{-3, 0.35f, 0}, {3, 0.35f, 0}, {-3, 0.35f, 103}, {3, 0.35f, 97}, {50, 0.35f, 103}, {50, 0.35f, 97}};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_NEAR(band.positions[i].x, expected[i].x, 1e-3) << i;
    EXPECT_NEAR(band.positions[i].y, expected[i].y, 1e-3) << i;
    EXPECT_NEAR(band.positions[i].z, expected[i].z, 1e-3) << i;
  }
  // Every triangle runs clockwise seen from above (+X right, +Z up): its front faces up.
  for (std::size_t t = 0; t < band.indices.size(); t += 3) {
    const Vec3 a = band.positions[band.indices[t]], b = band.positions[band.indices[t + 1]],
               c = band.positions[band.indices[t + 2]];
    const float cross = (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);
    EXPECT_LT(cross, 0) << "triangle " << t / 3;
  }
  const uint32_t version = band.version;
  game::BuildBand(band, {{0, 0, 0}}, 6, 0.35f);
  EXPECT_TRUE(band.indices.empty()) << "one point is no way";
  EXPECT_GT(band.version, version);
}

}  // namespace
