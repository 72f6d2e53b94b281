#include "engine/render/mip_chain.h"

#include <algorithm>

namespace engine {
namespace {

// One level down: a texel of the smaller image averages the 2 x 2 block it covers; an
// odd last row or column of the larger one falls into its neighbour's block.
MipLevel Halve(const uint8_t* src, int width, int height) {
  MipLevel out;
  out.width = std::max(1, width / 2);
  out.height = std::max(1, height / 2);
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height * 4);
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < out.height; ++y) {
    const int y0 = std::min(2 * y, height - 1);
    const int y1 = y == out.height - 1 ? height - 1 : std::min(2 * y + 1, height - 1);
    uint8_t* dst = &out.pixels[static_cast<std::size_t>(y) * out.width * 4];
    for (int x = 0; x < out.width; ++x, dst += 4) {
      const int x0 = std::min(2 * x, width - 1);
      const int x1 = x == out.width - 1 ? width - 1 : std::min(2 * x + 1, width - 1);
      if (x1 == x0 + 1 && y1 == y0 + 1) {  // the common whole 2 x 2 block
        const uint8_t* a = src + y0 * row + static_cast<std::size_t>(x0) * 4;
        const uint8_t* b = a + row;
        for (int c = 0; c < 4; ++c) dst[c] = static_cast<uint8_t>((a[c] + a[c + 4] + b[c] + b[c + 4] + 2) / 4);
        continue;
      }
      for (int c = 0; c < 4; ++c) {
        unsigned sum = 0, count = 0;
        for (int sy = y0; sy <= y1; ++sy)
          for (int sx = x0; sx <= x1; ++sx, ++count) sum += src[sy * row + static_cast<std::size_t>(sx) * 4 + c];
        dst[c] = static_cast<uint8_t>((sum + count / 2) / count);
      }
    }
  }
  return out;
}

}  // namespace

std::vector<MipLevel> MakeMipChain(const uint8_t* rgba, int width, int height) {
  std::vector<MipLevel> levels;
  const uint8_t* src = rgba;
  while (width > 1 || height > 1) {
    levels.push_back(Halve(src, width, height));
    width = levels.back().width;
    height = levels.back().height;
    src = levels.back().pixels.data();
  }
  return levels;
}

}  // namespace engine
