#pragma once
// Meshes made in code: primitives for levels and the parts of the car models.
//
// Conventions (those of the renderer): metres; +X right, +Y up, +Z forward (left-handed,
// as Unity); a triangle's front face is the one whose corners run clockwise seen from
// outside, and normals point out of it; texture coordinate v = 0 is the texture's top row.
// Every function builds a new mesh, except the Shared* ones, which hand out one cached
// mesh for everybody (scale it with the object's transform).
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/render/mesh.h"

namespace content {

// Builds meshes triangle by triangle. Triangles given with an outward direction are
// turned to face it, so callers need not think about winding.
class MeshBuilder {
 public:
  uint32_t Vertex(engine::Vec3 position, engine::Vec3 normal = {}, engine::Vec2 uv = {});
  // Indices in front-face (clockwise from outside) order.
  void Triangle(uint32_t a, uint32_t b, uint32_t c);
  // Turns the triangle to face `outward`; degenerate triangles are dropped.
  void TriangleFacing(uint32_t a, uint32_t b, uint32_t c, engine::Vec3 outward);
  // A flat quad a-b-c-d (a ring of corners), faced towards `outward`, uvs (0,0)..(1,1)
  // from a to c unless given.
  void FlatQuad(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d, engine::Vec3 outward,
                engine::Vec2 uv0 = {0, 0}, engine::Vec2 uv1 = {1, 1});
  // A box with flat faces; `rotation` turns it about its centre.
  void Box(engine::Vec3 center, engine::Vec3 size, engine::Quat rotation = {});
  // A solid with 8 corners (0-3 the ring of one end, 4-7 the matching ring of the other)
  // and flat faces: tapered spokes, struts and lamps.
  void Hexahedron(const engine::Vec3 corners[8]);
  // A closed cylinder between two points.
  void CylinderBetween(engine::Vec3 from, engine::Vec3 to, float radius, int segments, bool caps = true);
  // Adds another mesh moved by `transform`.
  void Append(const engine::Mesh& mesh, const engine::Mat4& transform);
  // Replaces every normal with the average of the faces around the vertex.
  void SmoothNormals();

  std::size_t vertexCount() const { return positions_.size(); }
  engine::Vec3 position(uint32_t index) const { return positions_[index]; }
  std::shared_ptr<engine::Mesh> Build(std::string name) const;

 private:
  std::vector<engine::Vec3> positions_, normals_;
  std::vector<engine::Vec2> uvs_;
  std::vector<uint32_t> indices_;
};

// A box centred on the origin.
std::shared_ptr<engine::Mesh> Box(engine::Vec3 size);
// A closed cylinder along Y, centred on the origin.
std::shared_ptr<engine::Mesh> Cylinder(float radius, float height, int segments = 24);
// A sphere centred on the origin.
std::shared_ptr<engine::Mesh> Sphere(float radius, int rings = 12, int segments = 24);
// A tyre: its axle is the X axis through the origin; `radius` is the outer radius.
// The rim that fits inside has RimRadiusFor(radius). It comes with a middle level of two
// thirds of the segments round a cross-section of 12 points (Mesh::middle) and a coarser
// stand-in of a third of them round a plainer one still (Mesh::coarser).
std::shared_ptr<engine::Mesh> Wheel(float radius, float width, int segments = 32);
float RimRadiusFor(float tyreRadius);

enum class RimStyle { FiveSpoke, TenSpoke, SolidDisc, Turbine };
constexpr int kRimStyleCount = 4;
const char* RimStyleName(RimStyle style);
// A wheel rim: axle along X through the origin, its face towards +X (turn the object
// 180 degrees about Y for the left side of a car). `radius` is the rim's outer radius.
// It comes with a middle level of half the segments without the wheel nuts and the hub
// cap (Mesh::middle), and a coarser stand-in of a third of them (Mesh::coarser).
std::shared_ptr<engine::Mesh> Rim(RimStyle style, float radius, float width, int segments = 32);

// A level floor on y = 0 facing up, centred on the origin, size.x by size.y metres
// (along X and Z), the texture repeated tiles.x by tiles.y times.
std::shared_ptr<engine::Mesh> Floor(engine::Vec2 size, engine::Vec2 tiles);
inline std::shared_ptr<engine::Mesh> Floor(float size, float tiles) { return Floor({size, size}, {tiles, tiles}); }
// A wedge on y = 0: `width` along X (centred), rising along +Z from height 0 at
// z = -length/2 to `height` at z = +length/2, where it drops straight down.
std::shared_ptr<engine::Mesh> Ramp(float width, float height, float length);
// A coil spring along Y from 0 to `height`: `perTurn` steps round each turn, a wire of
// `sides` sides.
std::shared_ptr<engine::Mesh> Coil(float radius, float wire, float height, int turns, int perTurn = 20, int sides = 6);

// An empty mesh shared by everybody: the coarser stand-in of things left out from afar.
const std::shared_ptr<engine::Mesh>& SharedNothing();

// One unit box (1 x 1 x 1) shared by everybody: city blocks, crates, kerbs.
const std::shared_ptr<engine::Mesh>& SharedUnitBox();
// One unit cylinder (radius 0.5, height 1, along Y) shared by everybody.
const std::shared_ptr<engine::Mesh>& SharedUnitCylinder();

}  // namespace content
