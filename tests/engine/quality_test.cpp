// What each quality level turns on: a higher level never loses what a lower one has.
#include "engine/render/quality.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Quality, PresetsAddPictureLevelByLevel) {
  struct Case {
    int level;
    bool antiAlias, groundShadows, sceneryShadows;
    float minPixels;
  } cases[] = {
      {0, false, false, false, 3}, {1, false, false, false, 2}, {2, true, false, false, 2},
      {3, true, false, false, 1},  {4, true, true, false, 1},   {5, true, true, true, 1},
      {-3, false, false, false, 3}, {9, true, true, true, 1},  // outside 0..5: the nearest level
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const QualityPreset p = PresetFor(c.level);
    EXPECT_EQ(p.antiAlias, c.antiAlias);
    // A distance or map size of zero means the shadow is off, so the flags in the table are
    // checked through these numbers.
    EXPECT_EQ(p.groundShadowDistance > 0, c.groundShadows);
    EXPECT_EQ(p.shadowMapSize > 0, c.sceneryShadows);
    EXPECT_FLOAT_EQ(p.minPixels, c.minPixels);
    // Works for the levels out of range too: -3 acts as 0 and has it off, 9 acts as 5 and has it
    // on.
    EXPECT_EQ(p.anisotropic, c.level >= 1);
  }
  // Each level is compared with its neighbour below, so the order holds across all six. Equal
  // values pass, since a step may leave a setting as it was.
  for (int level = 1; level <= 5; ++level) {
    SCOPED_TRACE(level);
    const QualityPreset lower = PresetFor(level - 1), p = PresetFor(level);
    EXPECT_GE(p.shadowMapSize, lower.shadowMapSize);
    EXPECT_GE(p.shadowDistance, lower.shadowDistance);
    EXPECT_GE(p.groundShadowDistance, lower.groundShadowDistance);
    EXPECT_GE(p.renderScale, lower.renderScale);
    EXPECT_LE(p.minPixels, lower.minPixels) << "small far things appear sooner, never later";
  }
}

}  // namespace
}  // namespace engine
