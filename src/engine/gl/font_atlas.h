#pragma once
// Glyphs of the UI fonts (FontSet: DejaVu Sans regular and bold, the display face) baked
// into one single-channel atlas texture, on demand: the first use of a pixel size bakes
// printable ASCII at that size (the display face: the encoding's glyphs), any other code
// point is baked the first time it is drawn.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/gl/gl.h"
#include "engine/ui/font_set.h"
#include "engine/ui/text_layout.h"

namespace engine {

struct Glyph {
  // The quad relative to the pen on the baseline, in pixels, y growing downwards.
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  float advance = 0;
  bool empty = true;  // nothing to draw (a space), or the atlas had no room
};

class FontAtlas {
 public:
  using Face = FontSet::Face;
  static constexpr Face kRegular = FontSet::kRegular;
  static constexpr Face kBold = FontSet::kBold;
  static constexpr Face kDisplay = FontSet::kDisplay;
  static constexpr int kAtlasSize = 2048;

  FontAtlas();
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // Reads the font files; false (with a message) when the regular face is missing.
  bool Load(std::string* error);
  bool loaded() const { return loaded_; }
  const FontSet& fonts() const { return fonts_; }

  // Starts a frame: when the atlas ran full during the last frame it starts empty again.
  void BeginFrame();
  // The glyph of `codepoint` in `face` itself (FontSet::FaceFor picks the face).
  const Glyph& GetGlyph(Face face, int pixelSize, uint32_t codepoint);
  float Kerning(Face face, int pixelSize, uint32_t left, uint32_t right) const {
    return fonts_.Kerning(face, pixelSize, left, right);
  }
  FontMetrics Metrics(Face face, int pixelSize) const { return fonts_.Metrics(face, pixelSize); }

  // Uploads what was baked since the last call; the texture (GL_R8) to draw with.
  GLuint UploadTexture();
  void ReleaseGl();

  // CPU side of the atlas, for tests.
  const std::vector<uint8_t>& pixels() const { return pixels_; }

 private:
  using Key = std::tuple<int, int, uint32_t>;  // face, pixel size, code point

  bool BakeInto(Face face, int pixelSize, uint32_t codepoint, Glyph& glyph);
  void BakeCommon(Face face, int pixelSize);
  void Clear();

  bool loaded_ = false;
  FontSet fonts_;
  std::map<Key, Glyph> glyphs_;
  std::map<std::pair<int, int>, bool> bakedSizes_;
  std::vector<uint8_t> pixels_;
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;
  bool full_ = false;
  int dirtyMinY_ = 0, dirtyMaxY_ = -1;
  GLuint texture_ = 0;
  bool textureAllocated_ = false;
};

}  // namespace engine
