#pragma once
// Triangle mesh: positions, normals and texture coordinates per vertex, three indices
// per triangle. Shared between objects; the renderer uploads it once per `version`.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

struct MeshBounds {
  Vec3 center;  // of the box around the vertices
  Vec3 extent;  // half the box's size
  float radius = 0;  // of the sphere about that centre holding every vertex
};

// A solid box inside a mesh, its corners in the mesh's space in BoxCorner's order along
// the box's own three edges, which may be turned. What it stands in front of is hidden
// (OcclusionBuffer).
struct SolidBox {
  Vec3 corners[8];
};

struct Mesh {
  std::string name;
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  std::vector<uint32_t> indices;
  uint32_t version = 1;
  // A plainer stand-in drawn where the mesh is seen far off, in shadow maps and by map
  // cameras (see DrawListBuilder); an empty one leaves the thing out there. Null: this
  // mesh everywhere.
  std::shared_ptr<Mesh> coarser;
  // A lighter version for the middle distances, past a close look and short of where the
  // coarser one takes over; it also stands in for `coarser` where that is null. Null: this
  // mesh there.
  std::shared_ptr<Mesh> middle;
  // A few triangles round the same outline, for where nothing more shows: the thing far
  // off, a few pixels across (DrawListBuilder), and its flat shadow on the ground
  // (ground_shadows.h). An empty one leaves it out there and casts none. Null: the coarser
  // stand-in far off, and in the shadow that (or the middle one, or this mesh).
  std::shared_ptr<Mesh> outline;
  // Triangles from this place in `indices` on have one texture coordinate at all three
  // corners (a flat colour from a palette): the renderer reads their colour once a corner
  // rather than once a pixel. Past the end (the default): none. See PutOneTexelTrianglesLast.
  uint32_t oneTexelFrom = UINT32_MAX;
  // Boxes inside the mesh that nothing can be seen through (a city's buildings).
  std::vector<SolidBox> solids;

  std::size_t triangleCount() const { return indices.size() / 3; }
  // Worked out again after a change of `version`.
  const MeshBounds& bounds() const;

 private:
  mutable MeshBounds bounds_;
  mutable uint32_t boundsVersion_ = 0;
};

// Moves the triangles whose corners share one texture coordinate after the others,
// keeping the order within each kind (later triangles still draw over earlier ones of
// their kind), and sets `oneTexelFrom`. For meshes whose flat-coloured faces never lie
// on a textured face: those would now draw over it.
void PutOneTexelTrianglesLast(Mesh& mesh);

}  // namespace engine
