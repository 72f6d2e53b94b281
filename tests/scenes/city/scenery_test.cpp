// A scenery mesh and its plain version: fine detail only in the first, stand-ins only in
// the second, everything else in both, each where its frame puts it.
#include "scenes/city/scenery.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace scenes::city {
namespace {

TEST(Scenery, FineDetailAndPlainStandInsGoToTheirOwnVersion) {
  Scenery s;
  s.SetFrame({100, 0, 0}, 0);
  s.Box({0, 1, 0}, {2, 2, 2}, Paint::Concrete);                    // in both: 10 triangles
  s.Fine([&] { s.Box({0, 3, 0}, {1, 1, 1}, Paint::Pole); });       // fine: 10
  s.PlainOnly([&] {                                                 // plain only: 1; fine inside it: 10
    s.Triangle({0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}, Paint::Pole);
    s.Fine([&] { s.Box({0, 5, 0}, {1, 1, 1}, Paint::Pole); });
  });
  s.Box({0, 7, 0}, {1, 1, 1}, Paint::Concrete);                    // back in both: 10
  const auto mesh = s.BuildWithPlain("Test");
  ASSERT_NE(mesh->coarser, nullptr);
  EXPECT_EQ(mesh->triangleCount(), 40u);
  EXPECT_EQ(mesh->coarser->triangleCount(), 21u);
  for (const engine::Vec3& p : mesh->coarser->positions) EXPECT_GE(p.x, 99.0f) << "placed by the frame";
}

}  // namespace
}  // namespace scenes::city

namespace scenes::city {
namespace {

// A surface laid in tiles: the fine mesh a quad a tile, cut at the far edges, each
// corner inside its tile on the atlas; the plain one a single quad of the flat colour.
TEST(Scenery, TiledGroundLaysOneQuadATileAndAPlainQuadAfar) {
  Scenery s;
  s.SetFrame({0, 0, 0}, 0);
  const engine::Vec2 metres = TileMetres(Tile::Concrete);  // 12 m square
  s.TiledGround(0, 0, 30, 12, 0, {Tile::Concrete}, Paint::LotConcrete);
  const auto mesh = s.BuildWithPlain("Test");
  EXPECT_EQ(mesh->triangleCount(), 2u * 3) << "30 m across: two whole tiles and a cut one";
  EXPECT_EQ(mesh->coarser->triangleCount(), 2u);
  const UvRect tile = TileUv(Tile::Concrete);
  for (const engine::Vec2& uv : mesh->uvs) {
    EXPECT_GE(uv.x, tile.min.x - 1e-6f);
    EXPECT_LE(uv.x, tile.max.x + 1e-6f);
    EXPECT_GE(uv.y, tile.min.y - 1e-6f);
    EXPECT_LE(uv.y, tile.max.y + 1e-6f);
  }
  // The cut tile shows half of the tile across: its corners span half the tile's u.
  float widest = 0;
  for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
    bool cut = true;  // every corner in the last 6 m
    for (int k = 0; k < 3; ++k) cut = cut && mesh->positions[mesh->indices[i + k]].x > 2 * metres.x - 1e-3f;
    if (!cut) continue;
    float lo = 1, hi = 0;
    for (int k = 0; k < 3; ++k) lo = std::min(lo, mesh->uvs[mesh->indices[i + k]].x), hi = std::max(hi, mesh->uvs[mesh->indices[i + k]].x);
    widest = std::max(widest, hi - lo);
  }
  EXPECT_NEAR(widest, (tile.max.x - tile.min.x) * 0.5f, 1e-4f);
}

// A lamp's lens faces down but is lit as if it faced the sky.
TEST(Scenery, AGlowingQuadFacesItsWayButIsLitFromAbove) {
  Scenery s;
  s.SetFrame({0, 0, 0}, 0);
  s.GlowQuad({0, 5, 0}, {1, 5, 0}, {1, 5, 1}, {0, 5, 1}, {0, -1, 0}, Paint::Lamp);
  const auto mesh = s.Build("Test");
  ASSERT_EQ(mesh->triangleCount(), 2u);
  for (const engine::Vec3& n : mesh->normals) EXPECT_FLOAT_EQ(n.y, 1);
  for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
    const engine::Vec3 a = mesh->positions[mesh->indices[i]], b = mesh->positions[mesh->indices[i + 1]],
                       c = mesh->positions[mesh->indices[i + 2]];
    EXPECT_LT(engine::Cross(b - a, c - a).y, 0) << "seen from below";
  }
}

}  // namespace
}  // namespace scenes::city
