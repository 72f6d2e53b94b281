/*
 * Grows two meshes side by side, a full one and a plain one, from shapes given in a local frame.
 * Corners are turned and moved into the world as a shape is added, so SetFrame has to come before
 * the shapes it places and leaves earlier ones where they are. The current level then decides
 * whether the triangles go into the full mesh, the plain one or both. Boxes and grounds end up as
 * quads, spindles and crowns as single triangles. Build gives the full mesh with its solids, and
 * BuildWithPlain also hangs the plain one on it.
 */
#include "scenes/city/scenery.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace scenes::city {

using engine::Vec2;
using engine::Vec3;

void Scenery::SetFrame(Vec3 origin, float yawDegrees) {
  origin_ = origin;
  float r = yawDegrees * 3.14159265358979f / 180.0f;
  cos_ = std::cos(r);
  sin_ = std::sin(r);
}

// A turn about +Y that takes local +Z to (sin, 0, cos): yaw 90 faces +X.
Vec3 Scenery::Turn(Vec3 v) const { return {v.x * cos_ + v.z * sin_, v.y, -v.x * sin_ + v.z * cos_}; }

// Points go through here; directions such as `outward` take Turn alone, since adding the origin
// would spoil them.
Vec3 Scenery::ToWorld(Vec3 local) const { return origin_ + Turn(local); }

// Takes corners and direction already in the world. Level Both passes both tests, while Fine and
// Plain each fail one.
void Scenery::AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward, Vec2 uv0, Vec2 uv1) {
  if (level_ != Level::Plain) mesh_.FlatQuad(a, b, c, d, outward, uv0, uv1);
  if (level_ != Level::Fine) plain_.FlatQuad(a, b, c, d, outward, uv0, uv1);
}

// Ignores the current level: a solid added inside PlainOnly still lands in the full mesh's list.
void Scenery::Solid(Vec3 centre, Vec3 size) {
  engine::SolidBox& box = solids_.emplace_back();
  for (int i = 0; i < 8; ++i) box.corners[i] = ToWorld(engine::BoxCorner(centre - size * 0.5f, centre + size * 0.5f, i));
}

std::shared_ptr<engine::Mesh> Scenery::Build(std::string name) const {
  auto mesh = mesh_.Build(std::move(name));
  mesh->solids = solids_;
  engine::PutOneTexelTrianglesLast(*mesh);
  return mesh;
}

std::shared_ptr<engine::Mesh> Scenery::BuildWithPlain(std::string name) const {
  auto mesh = Build(name);
  // Build got its own copy of the name, so it is still whole here for the suffix.
  mesh->coarser = plain_.Build(name + "Plain");
  engine::PutOneTexelTrianglesLast(*mesh->coarser);
  return mesh;
}

void Scenery::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward, UvRect uv) {
  AddQuad(ToWorld(a), ToWorld(b), ToWorld(c), ToWorld(d), Turn(outward), uv.min, uv.max);
}

void Scenery::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward, Paint paint) {
  Vec2 uv = PaintUv(paint);
  // With both ends of the rectangle at one point, every corner reads the same spot of the atlas,
  // which gives a flat colour.
  Quad(a, b, c, d, outward, UvRect{uv, uv});
}

void Scenery::Ground(float x0, float z0, float x1, float z1, float y, Paint paint) {
  Quad({x0, y, z1}, {x1, y, z1}, {x1, y, z0}, {x0, y, z0}, {0, 1, 0}, paint);
}

namespace {

// Which of `count` things a place picks, the same every time.
uint32_t PlaceHash(Vec3 p, uint32_t salt) {
  // Rounds to quarter units, so tiny float differences rarely change the pick. Going through a
  // signed integer keeps negative places well defined: -0.25 becomes -1, then wraps to 4294967295.
  const auto q = [](float v) { return static_cast<uint32_t>(static_cast<int32_t>(std::lround(v * 4))); };
  uint32_t h = q(p.x) * 73856093u ^ q(p.z) * 19349663u ^ q(p.y) * 83492791u ^ salt * 2654435761u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  return h ^ (h >> 15);
}

}  // namespace

void Scenery::TiledGround(float x0, float z0, float x1, float z1, float y, std::initializer_list<Tile> tiles, Paint plain,
                          Lay lay) {
  // Only at level Both is the plain quad laid here. Inside Fine there is none, and inside
  // PlainOnly the tiles themselves go into the plain mesh.
  if (level_ == Level::Both) PlainOnly([&] { Ground(x0, z0, x1, z1, y, plain); });
  // The first tile sets the cell size for the whole list, so the list must not be empty and its
  // tiles should share one size.
  const Vec2 metres = TileMetres(*tiles.begin());
  const bool turned = lay == Lay::AcrossPlusZ || lay == Lay::AcrossMinusZ;
  const bool backwards = lay == Lay::AcrossMinusX || lay == Lay::AcrossMinusZ;
  const float stepX = turned ? metres.y : metres.x, stepZ = turned ? metres.x : metres.y;
  const Level outer = level_;
  if (level_ == Level::Both) level_ = Level::Fine;
  // Cells are measured from the edge the tiles' u starts at.
  const float startX = lay == Lay::AcrossMinusX ? x1 : x0, startZ = lay == Lay::AcrossMinusZ ? z1 : z0;
  const float dirX = lay == Lay::AcrossMinusX ? -1.0f : 1.0f, dirZ = lay == Lay::AcrossMinusZ ? -1.0f : 1.0f;
  // The small slack stops rounding from adding a sliver of a cell at the end. A depth of 10 with a
  // step of 4 gives cells 0 to 4, 4 to 8 and a cut one from 8 to 10, which shows half its tile.
  for (float dz = 0; dz < z1 - z0 - 1e-3f; dz += stepZ) {
    float za = startZ + dirZ * dz, zb = startZ + dirZ * std::min(z1 - z0, dz + stepZ);
    if (za > zb) std::swap(za, zb);
    for (float dx = 0; dx < x1 - x0 - 1e-3f; dx += stepX) {
      float xa = startX + dirX * dx, xb = startX + dirX * std::min(x1 - x0, dx + stepX);
      if (xa > xb) std::swap(xa, xb);
      // Hashes the cell's centre in the world, so the pick follows the place and not the order of
      // building. The remainder picks the tile; bits 16 and 17 decide the turning over.
      const uint32_t h = PlaceHash(ToWorld({(xa + xb) / 2, y, (za + zb) / 2}), static_cast<uint32_t>(plain));
      const UvRect uv = TileUv(*(tiles.begin() + h % tiles.size()));
      // The part of the tile the cell covers, from its top-left corner.
      const float fu = (turned ? zb - za : xb - xa) / metres.x, fv = (turned ? xb - xa : zb - za) / metres.y;
      Vec2 a{uv.min.x, uv.min.y}, b{uv.min.x + (uv.max.x - uv.min.x) * fu, uv.min.y + (uv.max.y - uv.min.y) * fv};
      // Turned over across: at random, or always for tiles whose u runs backwards (their
      // cells are measured from the far edge, so a cut cell keeps the tile's start there).
      if (lay == Lay::Free ? (h & 0x10000) != 0 : backwards) std::swap(a.x, b.x);
      if (h & 0x20000) std::swap(a.y, b.y);
      const Vec3 nw = ToWorld({xa, y, zb}), ne = ToWorld({xb, y, zb}), se = ToWorld({xb, y, za}), sw = ToWorld({xa, y, za});
      // The ring starts at the corner that takes the tile's top-left.
      if (turned) AddQuad(sw, nw, ne, se, Turn({0, 1, 0}), a, b);
      else AddQuad(nw, ne, se, sw, Turn({0, 1, 0}), a, b);
    }
  }
  level_ = outer;
}

void Scenery::GlowQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward, Paint paint) {
  const Vec2 uv = PaintUv(paint);
  const Vec3 corners[4] = {ToWorld(a), ToWorld(b), ToWorld(c), ToWorld(d)}, out = Turn(outward);
  for (content::MeshBuilder* m : {&mesh_, &plain_}) {
    // Skips the mesh that the current level leaves out, by the same rule as AddQuad.
    if (m == &mesh_ ? level_ == Level::Plain : level_ == Level::Fine) continue;
    uint32_t i[4];
    for (int k = 0; k < 4; ++k) i[k] = m->Vertex(corners[k], {0, 1, 0}, uv);
    // The winding follows the true facing, while the vertices keep their upward normal for the
    // light.
    m->TriangleFacing(i[0], i[1], i[2], out);
    m->TriangleFacing(i[0], i[2], i[3], out);
  }
}

void Scenery::Triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 outward, Paint paint) {
  const Vec2 uv = PaintUv(paint);
  Triangle(a, b, c, outward, uv, uv, uv);
}

void Scenery::Triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 outward, Vec2 uvA, Vec2 uvB, Vec2 uvC) {
  Vec3 wa = ToWorld(a), wb = ToWorld(b), wc = ToWorld(c), out = Turn(outward);
  Vec3 n = engine::Normalized(engine::Cross(wb - wa, wc - wa));
  // `outward` only has to point to the right side; it need not be exact or of unit length. Callers
  // can therefore list corners in either order and pass rough directions.
  if (engine::Dot(n, out) < 0) n = n * -1.0f;
  for (content::MeshBuilder* m : {&mesh_, &plain_}) {
    if (m == &mesh_ ? level_ == Level::Plain : level_ == Level::Fine) continue;
    m->TriangleFacing(m->Vertex(wa, n, uvA), m->Vertex(wb, n, uvB), m->Vertex(wc, n, uvC), n);
  }
}

void Scenery::Box(Vec3 c, Vec3 s, Paint sides, Paint top, bool bottom) {
  const float x0 = c.x - s.x / 2, x1 = c.x + s.x / 2, y0 = c.y - s.y / 2, y1 = c.y + s.y / 2;
  const float z0 = c.z - s.z / 2, z1 = c.z + s.z / 2;
  Quad({x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, {x0, y1, z0}, {0, 1, 0}, top);
  // The underside takes the top's paint, not the sides'.
  if (bottom) Quad({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}, {0, -1, 0}, top);
  Quad({x1, y1, z1}, {x0, y1, z1}, {x0, y0, z1}, {x1, y0, z1}, {0, 0, 1}, sides);
  Quad({x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}, {x0, y0, z0}, {0, 0, -1}, sides);
  Quad({x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}, {x1, y0, z0}, {1, 0, 0}, sides);
  Quad({x0, y1, z1}, {x0, y1, z0}, {x0, y0, z0}, {x0, y0, z1}, {-1, 0, 0}, sides);
}

void Scenery::Spindle(Vec3 base, float radius, float bottom, float middle, float top, Paint paint) {
  constexpr int kSides = 6;
  Vec3 low = base + Vec3{0, bottom, 0}, high = base + Vec3{0, top, 0};
  for (int i = 0; i < kSides; ++i) {
    float a0 = 2 * 3.14159265f * i / kSides, a1 = 2 * 3.14159265f * (i + 1) / kSides;
    Vec3 p0 = base + Vec3{radius * std::cos(a0), middle, radius * std::sin(a0)};
    Vec3 p1 = base + Vec3{radius * std::cos(a1), middle, radius * std::sin(a1)};
    // Points level from the axis to the middle of the edge; the upper and lower faces then tilt it
    // up or down.
    Vec3 out = (p0 + p1) * 0.5f - (base + Vec3{0, middle, 0});
    Triangle(p0, p1, high, out + Vec3{0, radius * 0.6f, 0}, paint);
    // With `bottom` at or above `middle` there is no lower cone, and the shape stays open
    // underneath.
    if (bottom < middle) Triangle(p0, p1, low, out - Vec3{0, radius * 0.6f, 0}, paint);
  }
}

}  // namespace scenes::city

namespace scenes::city {

void Scenery::Crown(Vec3 base, float radius, float bottom, float top, Paint paint) {
  constexpr int kSides = 8;
  const float h = top - bottom;
  // Rings from the bottom up (height, radius), then the tip.
  const float rings[][2] = {{0, 0.45f}, {0.33f, 1}, {0.7f, 0.7f}};
  auto ring = [&](int r, int i) {
    // Each ring is turned 0.2 radians further than the one below, so the corners do not stack in
    // straight lines.
    float a = 2 * 3.14159265f * i / kSides + r * 0.2f;
    // For a crown from 2 to 12 with radius 3, the rings lie at heights 2, 5.3 and 9 with radii
    // 1.35, 3 and 2.1.
    return base + Vec3{radius * rings[r][1] * std::cos(a), bottom + h * rings[r][0], radius * rings[r][1] * std::sin(a)};
  };
  const Vec3 centre = base + Vec3{0, bottom + h * 0.4f, 0}, tip = base + Vec3{0, top, 0}, foot = base + Vec3{0, bottom, 0};
  for (int i = 0; i < kSides; ++i) {
    // Wraps the last side back to corner 0, so the crown closes on exactly the same points.
    const int j = (i + 1) % kSides;
    for (int r = 0; r + 1 < 3; ++r) {
      Vec3 a = ring(r, i), b = ring(r, j), c = ring(r + 1, j), d = ring(r + 1, i);
      // The twist leaves these four corners out of one plane, so each half is a triangle with its
      // own normal. Directions away from the inner centre serve as outward.
      Triangle(a, b, c, (a + c) * 0.5f - centre, paint);
      Triangle(a, c, d, (a + c) * 0.5f - centre, paint);
    }
    Triangle(ring(2, i), ring(2, j), tip, (ring(2, i) + tip) * 0.5f - centre, paint);
    // The foot is level with the lowest ring, so these triangles close the crown with a flat
    // underside.
    Triangle(ring(0, i), ring(0, j), foot, (ring(0, i) + foot) * 0.5f - centre, paint);
  }
}

}  // namespace scenes::city
