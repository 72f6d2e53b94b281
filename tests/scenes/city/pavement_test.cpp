// A block's pavement shows its kerb stones all along its edge by the road: a step in
// from the kerb, every point of every side, the corners included, is paved with the kerb
// band of the paving tile (the gateways of a lot aside, where the pavement stops).
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "scenes/city/builders.h"
#include "scenes/city/city_atlas.h"
#include "scenes/city/city_layout.h"
#include "scenes/city/placement.h"
#include "scenes/city/scenery.h"

namespace scenes::city {
namespace {

using engine::Vec2;
using engine::Vec3;

// Across the paving tile (0 its inner edge, 1 its kerb side) where the upward face at the
// pavement's height over (x, z) shows it; none where no such face shows the tile there.
std::optional<float> PavingAcross(const engine::Mesh& mesh, float x, float z) {
  const UvRect tile = TileUv(Tile::Paving);
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
               c = mesh.positions[mesh.indices[i + 2]];
    if (std::fabs(a.y - kKerbHeight) > 1e-3f || std::fabs(b.y - kKerbHeight) > 1e-3f ||
        std::fabs(c.y - kKerbHeight) > 1e-3f)
      continue;
    const float d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
    if (std::fabs(d) < 1e-9f) continue;
    const float wa = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / d;
    const float wb = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / d;
    const float wc = 1 - wa - wb;
    if (wa < 0 || wb < 0 || wc < 0) continue;
    const Vec2 uv = mesh.uvs[mesh.indices[i]] * wa + mesh.uvs[mesh.indices[i + 1]] * wb + mesh.uvs[mesh.indices[i + 2]] * wc;
    if (uv.x < tile.min.x || uv.x > tile.max.x || uv.y < tile.min.y || uv.y > tile.max.y) continue;
    return (uv.x - tile.min.x) / (tile.max.x - tile.min.x);
  }
  return std::nullopt;
}

TEST(Pavement, KerbStonesRunAlongEveryEdgeAndRoundTheCorners) {
  constexpr float kGate = 8;  // half a lot's gateway
  constexpr float kStep = 0.1f;  // in from the kerb
  constexpr float kKerbBand = 0.9f;  // the tile's last tenth across is its kerb stones
  for (int style : {kPaved, kRingThrough}) {
    SCOPED_TRACE(style);
    Scenery s;
    s.SetFrame({0, 0, 0}, 0);
    Placement block;
    block.what = What::Block;
    block.size = {kBlockSize, kKerbHeight, kBlockSize};
    block.style = style;
    AddBlock(s, block);
    const auto mesh = s.Build("Block");
    const float half = kBlockSize / 2;
    int checked = 0;
    for (float along = -half + 0.05f; along < half; along += 0.25f) {
      // East, west, north and south: the point a step in from the kerb.
      const Vec2 points[4] = {{half - kStep, along}, {-half + kStep, along}, {along, half - kStep}, {along, -half + kStep}};
      for (int side = 0; side < 4; ++side) {
        if (style != kPaved && side >= 2 && std::fabs(along) < kGate) continue;  // the gateways
        const std::optional<float> across = PavingAcross(*mesh, points[side].x, points[side].y);
        ++checked;
        ASSERT_TRUE(across.has_value()) << "no paving at " << points[side].x << " " << points[side].y;
        EXPECT_GT(*across, kKerbBand) << "slabs, not kerb stones, at " << points[side].x << " " << points[side].y;
      }
    }
    EXPECT_GT(checked, 900);
  }
}

}  // namespace
}  // namespace scenes::city
