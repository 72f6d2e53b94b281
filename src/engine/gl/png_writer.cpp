/*
 * Checks that the pixels cover the picture, then has stb_image_write store them as a four-channel
 * PNG file, reporting success.
 */
#include "engine/gl/png_writer.h"

#include "engine/gl/stb_image_write_impl.h"

namespace engine {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return false;
  return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace engine
