#include "scenes/city/traffic_roads.h"

#include <algorithm>
#include <cmath>

#include "scenes/city/city_layout.h"

namespace scenes::city {

using engine::Vec3;

namespace {

// One loop round the square of streets `ring` metres out from the middle. Clockwise seen
// from above (north up) keeps the lane inside the square, anticlockwise outside it.
std::vector<RoadNode> Loop(float ring, bool clockwise) {
  const float o = LaneOffset(1);
  const float a = clockwise ? ring - o : ring + o;
  // The corners in driving order, starting at the south-west.
  const Vec3 cw[4] = {{-a, 0, -a}, {-a, 0, a}, {a, 0, a}, {a, 0, -a}};
  const Vec3 ccw[4] = {{-a, 0, -a}, {a, 0, -a}, {a, 0, a}, {-a, 0, a}};
  const Vec3* corners = clockwise ? cw : ccw;
  // Along a side the junctions are where the crossing streets meet it: every street
  // line between the corners, the corners included.
  constexpr float kBrakeBefore = kRoadWidth / 2 + 7;
  constexpr float kSpacing[] = {kRoadWidth / 2 + 3, 30, 50};
  std::vector<RoadNode> nodes;
  for (int side = 0; side < 4; ++side) {
    const Vec3 from = corners[side], to = corners[(side + 1) % 4];
    const Vec3 dir = engine::Normalized(to - from);
    nodes.push_back({from, false});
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
    float start = 0;
    for (float junction : junctions) {
      for (float step : kSpacing)
        if (start + step < junction - kBrakeBefore - 5) nodes.push_back({from + dir * (start + step), false});
      nodes.push_back({from + dir * (junction - kBrakeBefore), true});
      if (junction < length) nodes.push_back({from + dir * junction, false});
      start = junction;
    }
  }
  return nodes;
}

}  // namespace

std::vector<RoadNode> TrafficRoad(int road) {
  if (road == 1) return Loop(StreetLine(4), true);
  if (road == 2) return Loop(StreetLine(6), false);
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
