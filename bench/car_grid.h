#pragma once
// A flat 6 km square of road and cars standing on it in a grid: the scene of the
// benchmarks that measure what N cars cost a frame.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene.h"
#include "kits/vehicle/car_controller.h"
#include "kits/vehicle/vehicle_builder.h"

namespace bench_support {

inline void MakeFlatRoad(engine::Scene& scene) {
  auto& road = scene.CreateObject("Ground").AddComponent<engine::MeshCollider>();
  const float h = 3000;
  road.vertices = {{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}};
  road.indices = {0, 1, 2, 0, 2, 3};
}

// Car `index` of `count`, in rows `spacing` apart, with the handling profile named.
inline vehicle::CarController& MakeGridCar(engine::Scene& scene, int index, int count, engine::Vec2 spacing,
                                           const std::string& handling, const char* tag = nullptr) {
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  auto& root = scene.CreateObject("Car");
  if (tag) root.SetTag(tag);
  root.SetLocalPosition({(index % side) * spacing.x, 0.1f, (index / side) * spacing.y});
  std::vector<vehicle::WheelMount> mounts;
  for (auto [x, z] : {std::pair{-0.8f, 1.3f}, {0.8f, 1.3f}, {-0.8f, -1.3f}, {0.8f, -1.3f}}) {
    auto& w = scene.CreateObject("Wheel", &root);
    w.SetLocalPosition({x, 0.34f, z});
    mounts.push_back({&w, z > 0, 0.34f});
  }
  auto& car = vehicle::MakeDrivable(scene, root, vehicle::HandlingByName(handling), {1.8f, 1.4f, 4.2f}, mounts);
  car.externalController = true;  // the benchmark drives it
  return car;
}

}  // namespace bench_support
