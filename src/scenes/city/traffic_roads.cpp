#include "scenes/city/traffic_roads.h"

#include <algorithm>
#include <cmath>

#include "scenes/city/city_layout.h"

namespace scenes::city {

using engine::Vec3;

namespace {

// One loop anticlockwise (seen from above, north up) round the square of streets `ring`
// metres out from the middle, in the kerb-side lane outside the square.
std::vector<RoadNode> Loop(float ring) {
  const float a = ring + LaneOffset(1);
  // The corners in driving order, starting at the south-west.
  const Vec3 corners[4] = {{-a, 0, -a}, {a, 0, -a}, {a, 0, a}, {-a, 0, a}};
  // Along a side the junctions are where the crossing streets meet it: every street
  // line between the corners, the corners included. Nodes stand at most kStep apart, so
  // a car that reaches one (5 m short of it) is never far from the next.
  constexpr float kBrakeBefore = kRoadWidth / 2 + 7;
  constexpr float kStep = 12;
  // Each corner is turned on a quarter circle this wide, inside the junction.
  constexpr float kTurnRadius = 10;
  std::vector<RoadNode> nodes;
  for (int side = 0; side < 4; ++side) {
    const Vec3 from = corners[side], to = corners[(side + 1) % 4];
    const Vec3 dir = engine::Normalized(to - from);
    const Vec3 in = engine::Normalized(from - corners[(side + 3) % 4]);  // the way the car comes in
    const Vec3 centre = from - in * kTurnRadius + dir * kTurnRadius;
    nodes.push_back({from - in * kTurnRadius, false});
    nodes.push_back({centre + engine::Normalized(in - dir) * kTurnRadius, false});
    nodes.push_back({from + dir * kTurnRadius, false});
    // Junction centres along this side, measured from `from` along the street's line.
    const float length = (to - from).Length();
    std::vector<float> junctions;
    for (int k = 0; k < kStreets; ++k) {
      const float line = StreetLine(k);
      const float along = std::fabs(dir.x) > 0.5f ? (line - from.x) * dir.x : (line - from.z) * dir.z;
      if (along > kRoadWidth && along < length - kRoadWidth) junctions.push_back(along);  // not the corners
    }
    std::sort(junctions.begin(), junctions.end());
    junctions.push_back(length);  // the corner ahead
    float start = kTurnRadius;
    for (float junction : junctions) {
      for (float at = start + kStep; at < junction - kBrakeBefore - 5; at += kStep)
        nodes.push_back({from + dir * at, false});
      nodes.push_back({from + dir * (junction - kBrakeBefore), true});
      if (junction < length) nodes.push_back({from + dir * junction, false});
      start = junction;
    }
  }
  return nodes;
}

}  // namespace

std::vector<RoadNode> TrafficRoad(int road) {
  if (road == 1) return Loop(StreetLine(4));
  if (road == 2) return Loop(StreetLine(6));
  return {};
}

bool OnRoad(Vec3 p) {
  const float half = kRoadWidth / 2, edge = kHalfExtent + half;
  for (int k = 0; k < kStreets; ++k) {
    float line = StreetLine(k);
    if (std::fabs(p.x - line) <= half && std::fabs(p.z) <= edge) return true;
    if (std::fabs(p.z - line) <= half && std::fabs(p.x) <= edge) return true;
  }
  return std::fabs(p.x) <= half && p.z <= -edge && p.z >= kRampRoadEnd;
}

}  // namespace scenes::city
