#pragma once
// The smaller levels of a texture's mipmap chain, averaged on the CPU. A software
// renderer makes mipmaps by drawing each level as a render target, and every texture it
// has drawn into stays marked as one for as long as that drawing's record is kept: each
// later use of such a texture then makes the renderer wait for all drawing in flight,
// several times a frame. Levels made here are plain uploads.
#include <cstdint>
#include <vector>

namespace engine {

struct MipLevel {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4, RGBA8
};

// Levels 1 and on of an RGBA8 image of `width` x `height`, down to 1 x 1: each level is
// half the one above, rounded down and at least 1, each texel the mean of the (up to
// four) texels it covers.
std::vector<MipLevel> MakeMipChain(const uint8_t* rgba, int width, int height);

}  // namespace engine
