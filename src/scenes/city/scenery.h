#pragma once
// Builds one merged mesh of city scenery on the city atlas: flat-coloured shapes and
// textured quads, each placed in a local frame (an origin and a turn about +Y), so a
// builder describes a tree or a yard in its own coordinates. Alongside it grows a plain
// version for seeing from afar and from above: shapes go into both unless a builder
// marks them fine detail (left out of the plain one) or a plain stand-in (only there).
#include <initializer_list>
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
  // A box in the local frame that nothing can be seen through (a building's walls and
  // roof): it hides what stands behind it from the view. Only in the full mesh.
  void Solid(engine::Vec3 centre, engine::Vec3 size);
  // A flat quad a-b-c-d (a ring of corners, a at the texture's top-left) facing `outward`.
  void Quad(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d, engine::Vec3 outward, Paint paint);
  void Quad(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d, engine::Vec3 outward, UvRect uv);
  // An upward quad over local x0..x1, z0..z1 at height y.
  void Ground(float x0, float z0, float x1, float z1, float y, Paint paint);
  // How tiles lie: across (their u) along local +X, turned over either way by chance so
  // that the repeats do not line up; or across along one way, turned over only along.
  enum class Lay { Free, AcrossPlusX, AcrossMinusX, AcrossPlusZ, AcrossMinusZ };
  // An upward surface over local x0..x1, z0..z1 laid in tiles of the atlas, one quad a
  // tile (cut at the far edges), each one of `tiles` (repeat one to weigh it) picked by
  // its place. The plain version gets one quad of `plain` (the tiles' own colour) over it.
  void TiledGround(float x0, float z0, float x1, float z1, float y, std::initializer_list<Tile> tiles, Paint plain,
                   Lay lay = Lay::Free);
  // A quad that glows: its corners lit as if they faced the sky whichever way it faces
  // (a lamp's lens seen from below).
  void GlowQuad(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d, engine::Vec3 outward, Paint paint);
  void Triangle(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 outward, Paint paint);
  // A triangle showing the atlas at its corners' texture coordinates.
  void Triangle(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 outward, engine::Vec2 uvA,
                engine::Vec2 uvB, engine::Vec2 uvC);
  // A six-sided double cone: traffic cones, a fountain's basin.
  void Spindle(engine::Vec3 base, float radius, float bottom, float middle, float top, Paint paint);
  // A rounded eight-sided crown from `bottom` to `top` above `base`, widest a third of the way up.
  void Crown(engine::Vec3 base, float radius, float bottom, float top, Paint paint);

  // Shapes added inside `add` are fine detail / only the plain version's stand-ins.
  template <class Add>
  void Fine(Add add) { Only(Level::Fine, add); }
  template <class Add>
  void PlainOnly(Add add) { Only(Level::Plain, add); }

  bool empty() const { return mesh_.vertexCount() == 0; }
  // Flat-coloured faces come after the textured ones in the meshes built, so that they
  // read their colour once a corner (the city's facades and signs never lie on one).
  std::shared_ptr<engine::Mesh> Build(std::string name) const;
  // The full mesh with the plain one as its coarser stand-in (Mesh::coarser).
  std::shared_ptr<engine::Mesh> BuildWithPlain(std::string name) const;

 private:
  enum class Level { Both, Fine, Plain };
  template <class Add>
  void Only(Level level, Add add) {
    const Level outer = level_;
    level_ = level;
    add();
    level_ = outer;
  }
  void AddQuad(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d, engine::Vec3 outward, engine::Vec2 uv0,
               engine::Vec2 uv1);
  engine::Vec3 Turn(engine::Vec3 v) const;
  content::MeshBuilder mesh_, plain_;
  std::vector<engine::SolidBox> solids_;
  Level level_ = Level::Both;
  engine::Vec3 origin_{};
  float cos_ = 1, sin_ = 0;
};

}  // namespace scenes::city
