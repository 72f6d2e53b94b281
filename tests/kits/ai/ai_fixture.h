#pragma once
// Path nodes and computer-driven test cars on the kit's flat test ground.
#include <cmath>
#include <string>
#include <vector>

#include "kits/ai/drive_control.h"
#include "kits/ai/node_follower.h"
#include "kits/ai/path_node.h"
#include "../vehicle/vehicle_fixture.h"

namespace testing_support {

inline ai::PathNode& Node(engine::Scene& scene, const std::string& name, engine::Vec3 at, float yaw) {
  auto& o = scene.CreateObject(name);
  o.SetLocalPosition(at);
  o.SetLocalEulerAngles({0, yaw, 0});
  return o.AddComponent<ai::PathNode>();
}

inline engine::GameObject& AICar(engine::Scene& scene, const char* profile) {
  vehicle::CarController& car = MakeTestCar(scene, profile);
  car.gameObject().AddComponent<ai::DriveControl>();
  car.gameObject().AddComponent<ai::NodeFollower>();
  return car.gameObject();
}

// A closed loop of nodes on a circle of this radius, driven clockwise seen from above.
inline std::vector<ai::PathNode*> Loop(engine::Scene& scene, float radius, int count) {
  std::vector<ai::PathNode*> nodes;
  for (int i = 0; i < count; ++i) {
    float a = -2 * 3.14159265f * i / count;
    engine::Vec3 at{radius * std::cos(a), 0, radius * std::sin(a)};
    float yaw = std::atan2(std::sin(a), -std::cos(a)) * 57.29578f;
    nodes.push_back(&Node(scene, "Node" + std::to_string(i), at, yaw));
  }
  for (int i = 0; i < count; ++i) {
    nodes[i]->nextNode = nodes[(i + 1) % count];
    nodes[i]->previousNode = nodes[(i + count - 1) % count];
    nodes[i]->nodeSetting.brake = i % 4 == 0;
  }
  return nodes;
}

}  // namespace testing_support
