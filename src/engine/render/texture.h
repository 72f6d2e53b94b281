#pragma once
// An RGBA8 image held in memory; the renderer uploads it when `version` changes.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Texture {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4, rows top to bottom
  bool smooth = true;           // linear filtering; false for pixel-exact lookups
  uint32_t version = 1;

  static Texture Solid(std::string name, int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    Texture t{std::move(name), w, h, {}, true, 1};
    t.pixels.resize(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < t.pixels.size(); i += 4) {
      t.pixels[i] = r;
      t.pixels[i + 1] = g;
      t.pixels[i + 2] = b;
      t.pixels[i + 3] = a;
    }
    return t;
  }
};

}  // namespace engine
