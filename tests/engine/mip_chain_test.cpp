// A texture's smaller levels, made on the CPU: their sizes follow the rule a renderer
// expects of a full chain, and each texel is the mean of what it covers.
#include "engine/render/mip_chain.h"

#include <gtest/gtest.h>

#include <utility>

namespace engine {
namespace {

std::vector<uint8_t> Grey(const std::vector<uint8_t>& values) {
  std::vector<uint8_t> rgba;
  for (uint8_t v : values) rgba.insert(rgba.end(), {v, v, v, 255});
  return rgba;
}

TEST(MipChain, EveryLevelHalvesDownToOneTexel) {
  struct Case {
    int width, height;
    std::vector<std::pair<int, int>> levels;
  } cases[] = {
      {8, 4, {{4, 2}, {2, 1}, {1, 1}}},
      {5, 3, {{2, 1}, {1, 1}}},
      {1, 6, {{1, 3}, {1, 1}}},
      {1024, 2048, {{512, 1024}, {256, 512}, {128, 256}, {64, 128}, {32, 64}, {16, 32}, {8, 16}, {4, 8}, {2, 4},
                    {1, 2}, {1, 1}}},
      {1, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    const std::vector<uint8_t> image(static_cast<std::size_t>(c.width) * c.height * 4, 7);
    const std::vector<MipLevel> chain = MakeMipChain(image.data(), c.width, c.height);
    ASSERT_EQ(chain.size(), c.levels.size());
    for (std::size_t i = 0; i < chain.size(); ++i) {
      EXPECT_EQ(std::make_pair(chain[i].width, chain[i].height), c.levels[i]) << "level " << i + 1;
      EXPECT_EQ(chain[i].pixels, std::vector<uint8_t>(static_cast<std::size_t>(c.levels[i].first) * c.levels[i].second * 4, 7));
    }
  }
}

TEST(MipChain, ATexelIsTheMeanOfTheBlockItCoversAndAnOddEdgeJoinsItsNeighbour) {
  // 2 x 2: one texel, the mean of four.
  auto chain = MakeMipChain(Grey({0, 100, 200, 40}).data(), 2, 2);
  ASSERT_EQ(chain.size(), 1u);
  EXPECT_EQ(chain[0].pixels, Grey({85}));

  // 3 x 1: the odd third column is averaged into the only texel, not dropped.
  chain = MakeMipChain(Grey({0, 90, 30}).data(), 3, 1);
  ASSERT_EQ(chain.size(), 1u);
  EXPECT_EQ(chain[0].pixels, Grey({40}));

  // 4 x 2 black and white columns: level 1 is two greys, level 2 one; alpha is averaged too.
  std::vector<uint8_t> stripes = Grey({0, 255, 0, 255, 0, 255, 0, 255});
  stripes[3] = 0;  // one see-through texel
  chain = MakeMipChain(stripes.data(), 4, 2);
  ASSERT_EQ(chain.size(), 2u);
  EXPECT_EQ(chain[0].pixels, (std::vector<uint8_t>{128, 128, 128, 191, 128, 128, 128, 255}));
  EXPECT_EQ(chain[1].pixels, (std::vector<uint8_t>{128, 128, 128, 223}));
}

}  // namespace
}  // namespace engine
