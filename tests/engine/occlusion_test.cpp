// The occlusion picture: solid boxes drawn from the eye, and which boxes they hide.
#include <gtest/gtest.h>

#include "engine/render/mesh.h"
#include "engine/render/occlusion.h"

namespace {

using engine::Mat4;
using engine::OcclusionBuffer;
using engine::SolidBox;
using engine::Vec3;

SolidBox Solid(Vec3 min, Vec3 max) {
  SolidBox b;
  for (int i = 0; i < 8; ++i) b.corners[i] = engine::BoxCorner(min, max, i);
  return b;
}

// The eye 1.5 m up at the origin, looking along +z.
OcclusionBuffer From(Vec3 eye, std::initializer_list<SolidBox> solids) {
  const Mat4 viewProjection = Mat4::Perspective(60, 16.0f / 9.0f, 0.3f, 500) * Mat4::LookAt(eye, {0, 0, 1}, {0, 1, 0});
  OcclusionBuffer buffer;
  buffer.Begin(viewProjection, eye, 0.3f);
  for (const SolidBox& s : solids) buffer.AddSolid(s);
  return buffer;
}

TEST(Occlusion, AWallHidesWhatIsWhollyBehindIt) {
  // A wall 20 m off, 16 m wide and 12 m tall.
  const OcclusionBuffer wall = From({0, 1.5f, 0}, {Solid({-8, 0, 20}, {8, 12, 21})});
  const struct {
    const char* name;
    Vec3 min, max;
    bool visible;
  } cases[] = {
      {"behind it", {-3, 0, 40}, {3, 6, 46}, false},
      {"far behind it", {-10, 0, 150}, {10, 20, 170}, false},
      {"in front of it", {-1, 0, 10}, {1, 2, 12}, true},
      {"peeking over it", {-3, 0, 40}, {3, 30, 46}, true},
      {"beside it", {20, 0, 40}, {24, 6, 46}, true},
      {"reaching into it", {-1, 0, 19}, {1, 2, 25}, true},
      {"round the eye", {-1, 0, -1}, {1, 3, 1}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(wall.BoxVisible(c.min, c.max), c.visible) << c.name;
}

TEST(Occlusion, NothingIsHiddenWithoutSolids) {
  const OcclusionBuffer none = From({0, 1.5f, 0}, {});
  EXPECT_TRUE(none.BoxVisible({-3, 0, 40}, {3, 6, 46}));
}

// A building beside the eye that reaches behind it still hides what lies beyond it: its
// near wall is cut at the near plane, not dropped.
TEST(Occlusion, ASolidReachingBehindTheEyeStillHides) {
  const OcclusionBuffer side = From({0, 1.5f, 0}, {Solid({-30, 0, -20}, {-2, 25, 40})});
  EXPECT_FALSE(side.BoxVisible({-30, 0, 50}, {-20, 10, 60})) << "a block beyond the building on the left";
  EXPECT_TRUE(side.BoxVisible({-1, 0, 30}, {1, 2, 32})) << "up the street";
}

// Two buildings with a gap between them: what shows through the gap is drawn.
TEST(Occlusion, WhatShowsThroughAGapIsKept) {
  const OcclusionBuffer pair =
      From({0, 1.5f, 0}, {Solid({-30, 0, 20}, {-1.5f, 20, 30}), Solid({1.5f, 0, 20}, {30, 20, 30})});
  EXPECT_TRUE(pair.BoxVisible({-2, 0, 60}, {2, 3, 64})) << "straight through the gap";
  EXPECT_FALSE(pair.BoxVisible({-20, 0, 60}, {-12, 3, 64})) << "behind the left one";
}

}  // namespace
