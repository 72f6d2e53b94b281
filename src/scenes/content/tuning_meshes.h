#pragma once
// The add-on parts that the tuning shop sells, one list per shop, in shop order. Each
// mesh sits on a mount that the car model places and sizes for its body (see
// car_model.h), so one list serves every car:
//   rims      axle along X through the origin, face towards +X, for a 0.34 m tyre
//   spoilers  origin on the rear deck's centre line, +Z forward
//   roofs     origin on the middle of the roof
//   hoods     origin on the middle of the hood, the hood's slope taken out by the mount
//   exhausts  origin at the rear bumper's centre, pipes pointing back (-Z)
// Item 0 of the spoilers, roofs and hoods is "none": an empty mesh. Hood item 1, the
// large hood, is modelled at 1 / 2.7 of its size: the shop shows it at scale 2.7.
#include <memory>
#include <vector>

#include "engine/render/mesh.h"

namespace content {

using MeshList = std::vector<std::shared_ptr<engine::Mesh>>;

const MeshList& RimMeshes();      // 5
const MeshList& SpoilerMeshes();  // 4
const MeshList& RoofMeshes();     // 4
const MeshList& HoodMeshes();     // 3
const MeshList& ExhaustMeshes();  // 4

inline constexpr float kReferenceTyreRadius = 0.34f;
inline constexpr float kReferenceTyreWidth = 0.27f;
inline constexpr float kLargeHoodScale = 2.7f;

}  // namespace content
