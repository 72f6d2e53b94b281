#pragma once
// Builds one merged mesh of city scenery on the city atlas: flat-coloured shapes and
// textured quads, each placed in a local frame (an origin and a turn about +Y), so a
// builder describes a tree or a yard in its own coordinates.
#include <memory>
#include <string>

#include "engine/math.h"
#include "engine/render/mesh.h"
#include "scenes/city/city_atlas.h"
#include "scenes/content/meshes.h"

namespace scenes::city {

class Scenery {
 public:
  void SetFrame(engine::Vec3 origin, float yawDegrees);
  engine::Vec3 ToWorld(engine::Vec3 local) const;

  // A box standing in the local frame; its bottom face is left out unless asked for.
  void Box(engine::Vec3 centre, engine::Vec3 size, Paint sides, Paint top, bool bottom = false);
  void Box(engine::Vec3 centre, engine::Vec3 size, Paint paint) { Box(centre, size, paint, paint); }
  // A flat quad a-b-c-d (a ring of corners, a at the texture's top-left) facing `outward`.
  void Quad(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d, engine::Vec3 outward, Paint paint);
  void Quad(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d, engine::Vec3 outward, UvRect uv);
  // An upward quad over local x0..x1, z0..z1 at height y.
  void Ground(float x0, float z0, float x1, float z1, float y, Paint paint);
  void Triangle(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 outward, Paint paint);
  // A six-sided double cone: traffic cones, a fountain's basin.
  void Spindle(engine::Vec3 base, float radius, float bottom, float middle, float top, Paint paint);
  // A rounded eight-sided crown from `bottom` to `top` above `base`, widest a third of the way up.
  void Crown(engine::Vec3 base, float radius, float bottom, float top, Paint paint);

  bool empty() const { return mesh_.vertexCount() == 0; }
  std::shared_ptr<engine::Mesh> Build(std::string name) const { return mesh_.Build(std::move(name)); }

 private:
  engine::Vec3 Turn(engine::Vec3 v) const;
  content::MeshBuilder mesh_;
  engine::Vec3 origin_{};
  float cos_ = 1, sin_ = 0;
};

}  // namespace scenes::city
