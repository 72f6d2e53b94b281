#pragma once
// Flat shadows of moving things (cars) near the eye: each thing's mesh pressed along the
// sun's rays onto the ground under it, to be drawn darkening what is there once. The
// ground is found by a ray down from the lowest point of the thing's whole hierarchy (a
// car's wheels are its lowest point), so a car in the air casts onto the road below it.
// Costs a few draws and no shadow map, whose reads make a software renderer wait.
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

class PhysicsWorld;

// The shadows of `moving` (this frame's moving renderers) that fall within `distance` of
// the view's eye, into `out` with their model matrices flattened and their outlines
// (Mesh::outline) or coarser meshes.
// `physics` null: things stand on the plane through their lowest point.
void PlaceGroundShadows(const std::vector<DrawItem>& moving, const SunLight& sun, const CameraView& view,
                        float distance, PhysicsWorld* physics, VisibleSet& out);

}  // namespace engine
