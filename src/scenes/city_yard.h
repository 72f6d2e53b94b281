#pragma once
// The test ground the city grows from: a loop of road round an open yard, with a hill
// to climb, a jump ramp, stacks of loose crates and buildings round the edge. The
// player's car starts on the loop's west straight facing north; computer-driven cars
// follow a closed chain of path nodes round the loop.
#include <functional>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/scene.h"

namespace ai {
class PathNode;
}

namespace scenes {

struct TestGround {
  engine::Vec3 playerStart;
  float playerYaw = 0;  // degrees
  std::vector<ai::PathNode*> loopNodes;  // in driving order; the last leads to the first
};

TestGround BuildCityYard(engine::Scene& scene);

}  // namespace scenes
