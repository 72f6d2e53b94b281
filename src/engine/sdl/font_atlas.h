#pragma once
// Glyphs of the UI fonts (DejaVu Sans, regular and bold) baked with stb_truetype into one
// single-channel atlas texture, on demand: the first use of a pixel size bakes Latin-1 at
// that size, any other code point is baked the first time it is drawn.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/sdl/gl.h"

namespace engine {

struct Glyph {
  // The quad relative to the pen on the baseline, in pixels, y growing downwards.
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  float advance = 0;
  bool empty = true;  // nothing to draw (a space), or the atlas had no room
};

struct FontMetrics {
  float ascent = 0;      // pixels above the baseline
  float descent = 0;     // pixels below it (positive)
  float lineHeight = 0;  // baseline to baseline
};

class FontAtlas {
 public:
  enum Face { kRegular = 0, kBold = 1 };
  static constexpr int kAtlasSize = 2048;

  FontAtlas();
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // Reads the font files; false (with a message) when the regular face is missing.
  // The bold face falls back to the regular one.
  bool Load(std::string* error);
  bool loaded() const { return loaded_; }

  // Starts a frame: when the atlas ran full during the last frame it starts empty again.
  void BeginFrame();
  const Glyph& GetGlyph(Face face, int pixelSize, uint32_t codepoint);
  float Kerning(Face face, int pixelSize, uint32_t left, uint32_t right);
  FontMetrics Metrics(Face face, int pixelSize);

  // Uploads what was baked since the last call; the texture (GL_R8) to draw with.
  GLuint UploadTexture();
  void ReleaseGl();

  // CPU side of the atlas, for tests.
  const std::vector<uint8_t>& pixels() const { return pixels_; }

 private:
  struct FaceData;
  using Key = std::tuple<int, int, uint32_t>;  // face, pixel size, code point

  bool BakeInto(Face face, int pixelSize, uint32_t codepoint, Glyph& glyph);
  void BakeLatin1(Face face, int pixelSize);
  void Clear();

  bool loaded_ = false;
  std::unique_ptr<FaceData> faces_[2];
  std::map<Key, Glyph> glyphs_;
  std::map<std::pair<int, int>, bool> bakedSizes_;
  std::vector<uint8_t> pixels_;
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;
  bool full_ = false;
  int dirtyMinY_ = 0, dirtyMaxY_ = -1;
  GLuint texture_ = 0;
  bool textureAllocated_ = false;
};

// Decodes UTF-8 into code points; a byte that does not start a valid sequence stands for
// the Latin-1 character of the same value, so no input is ever dropped.
std::vector<uint32_t> DecodeUtf8(const std::string& text);

}  // namespace engine
