#pragma once
// A mesh drawn on the CPU into a painter, for icons made from the items themselves:
// turned to a view, fitted to a square of the canvas, each face shaded by a light from
// the upper left, hidden faces left out by depth, drawn at twice the size and averaged
// down so its edges are smooth.
#include "engine/math.h"
#include "engine/render/mesh.h"
#include "scenes/content/textures.h"

namespace content {

struct IconView {
  float yawDegrees = 0;    // turns the mesh about +Y before it is seen (from +Z)
  float pitchDegrees = 0;  // then tips it towards the viewer about +X
  bool rightHalf = false;  // only the faces right of the middle (x > 0) of a part in a pair
};

// Composites `mesh` in `color` over the square (x, y, size) of `p`, `margin` pixels in.
void DrawMeshIcon(Painter& p, const engine::Mesh& mesh, engine::Color color, IconView view, float x, float y,
                  float size, float margin);

}  // namespace content
