#pragma once
// The lanes the traffic drives: each road group is a closed chain of nodes along one lane
// (the last node leads back to the first). Road1 goes anticlockwise round the inner ring
// (the streets 80 m out from the middle), Road2 round the outer ring; both keep to the
// kerb-side lane on the right. Anticlockwise, every corner is a left turn, wide enough
// for a car at cruising speed (a right turn from the kerb-side lane is too tight and
// runs it onto the kerb), and its nodes go round it on a quarter circle. Nodes stand a
// short drive apart; the node just before each junction carries the braking flag, so
// cars slow before they cross or turn.
#include <vector>

#include "engine/math.h"

namespace scenes::city {

struct RoadNode {
  engine::Vec3 position;
  bool braking = false;
};

// `road` is 1 or 2; any other number has no nodes.
std::vector<RoadNode> TrafficRoad(int road);

}  // namespace scenes::city
