/*
 * Packs glyph bitmaps into a CPU copy of the atlas and sends changed rows to a GL texture.
 * GetGlyph looks in the cache and calls BakeInto on a miss, which places the glyph at the pen and
 * widens the dirty row range that UploadTexture later sends. Load must succeed first; until then
 * glyphs are blank and the texture is 0. Each frame should call BeginFrame before asking for
 * glyphs and UploadTexture after, so that a full atlas is emptied only between frames.
 */
#include "engine/gl/font_atlas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/log.h"
#include "engine/ui/display_font.h"

namespace engine {

namespace {

// Empty texels between glyphs keep linear filtering from picking up a neighbour's edge.
constexpr int kPadding = 1;

// Reads a whole file through SDL, which also reaches an Android package's assets.
bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return false;
  Sint64 size = SDL_RWsize(rw);
  // SDL reports an unknown size as negative, so that fails here just as an empty file does.
  bool ok = size > 0;
  if (ok) {
    out.resize(static_cast<std::size_t>(size));
    ok = SDL_RWread(rw, out.data(), 1, out.size()) == out.size();
  }
  SDL_RWclose(rw);
  return ok;
}

}  // namespace

FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;  // GL objects go with ReleaseGl while the context lives

bool FontAtlas::Load(std::string* error) {
  if (!fonts_.Load(ReadFile, error)) return false;
  pixels_.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
  Clear();
  loaded_ = true;
  return true;
}

void FontAtlas::Clear() {
  glyphs_.clear();
  bakedSizes_.clear();
  std::fill(pixels_.begin(), pixels_.end(), 0);
  penX_ = penY_ = kPadding;
  rowHeight_ = 0;
  full_ = false;
  // Marks all rows dirty, so the next upload also wipes the old glyphs from the texture.
  dirtyMinY_ = 0;
  dirtyMaxY_ = kAtlasSize - 1;
}

void FontAtlas::BeginFrame() {
  if (full_) {
    // Texture coordinates handed out earlier stop being valid here, which is why this waits for a
    // new frame.
    LogInfo("glyph atlas ran full; baking again from empty");
    Clear();
  }
}

const Glyph& FontAtlas::GetGlyph(Face face, int pixelSize, uint32_t codepoint) {
  static const Glyph kNone{};
  if (!loaded_) return kNone;
  pixelSize = FontSet::ClampSize(pixelSize);
  if (!bakedSizes_.count({face, pixelSize})) {
    // Marked before baking, so a set cut short by a full atlas is not retried on each call; Clear
    // removes the mark.
    bakedSizes_[{face, pixelSize}] = true;
    BakeCommon(face, pixelSize);
  }
  Key key{face, pixelSize, codepoint};
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  Glyph glyph;
  bool fits = BakeInto(face, pixelSize, codepoint, glyph);
  if (!fits) {
    // No room this frame: draw nothing for it now, bake it after the atlas is cleared.
    static Glyph pending;
    // BakeInto sets the advance before it looks for room, so the text keeps its spacing. This one
    // object is shared: the next glyph that does not fit overwrites it, while cached glyphs stay
    // put until Clear.
    pending = glyph;
    pending.empty = true;
    return pending;
  }
  return glyphs_.emplace(key, glyph).first->second;
}

void FontAtlas::BakeCommon(Face face, int pixelSize) {
  auto bake = [&](uint32_t c) {
    Key key{face, pixelSize, c};
    if (glyphs_.count(key)) return true;
    Glyph glyph;
    if (!BakeInto(face, pixelSize, c, glyph)) return false;
    glyphs_.emplace(key, glyph);
    return true;
  };
  if (face == kDisplay) {
    // The display face is keyed by the encoding's glyph values, not by its characters.
    for (const auto& [character, glyph] : DisplayEncoding())
      if (!bake(glyph)) return;
    return;
  }
  for (uint32_t c = 0x20; c < 0x7F; ++c)
    if (!bake(c)) return;
}

bool FontAtlas::BakeInto(Face face, int pixelSize, uint32_t codepoint, Glyph& glyph) {
  glyph.advance = fonts_.Advance(face, pixelSize, codepoint);
  const GlyphBox box = fonts_.Box(face, pixelSize, codepoint);
  const int w = box.x1 - box.x0, h = box.y1 - box.y0;
  if (box.empty()) {
    glyph.empty = true;
    return true;
  }
  // Glyphs fill rows from left to right. At pen x 2040 a glyph 10 wide needs 2051 texels, so it
  // starts a new row; if the old row began at y 1 and its tallest glyph was 20, the new one begins
  // at 22.
  if (penX_ + w + kPadding > kAtlasSize) {
    penX_ = kPadding;
    penY_ += rowHeight_ + kPadding;
    rowHeight_ = 0;
  }
  if (penY_ + h + kPadding > kAtlasSize || w + 2 * kPadding > kAtlasSize) {
    full_ = true;
    return false;
  }
  unsigned char* dst = pixels_.data() + static_cast<std::size_t>(penY_) * kAtlasSize + penX_;
  fonts_.Render(face, pixelSize, codepoint, dst, w, h, kAtlasSize);
  const float inv = 1.0f / kAtlasSize;
  glyph.x0 = static_cast<float>(box.x0);
  glyph.y0 = static_cast<float>(box.y0);
  glyph.x1 = static_cast<float>(box.x1);
  glyph.y1 = static_cast<float>(box.y1);
  glyph.u0 = penX_ * inv;
  glyph.v0 = penY_ * inv;
  glyph.u1 = (penX_ + w) * inv;
  glyph.v1 = (penY_ + h) * inv;
  glyph.empty = false;
  // The upper bound is one row past the glyph: pen y 1 and height 20 give 1 to 21, and the upload
  // sends 21 rows, the last one padding.
  dirtyMinY_ = std::min(dirtyMinY_, penY_);
  dirtyMaxY_ = std::max(dirtyMaxY_, penY_ + h);
  penX_ += w + kPadding;
  rowHeight_ = std::max(rowHeight_, h);
  return true;
}

GLuint FontAtlas::UploadTexture() {
  if (!loaded_) return 0;
  if (!texture_) glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Rows of one-byte texels are tightly packed; the usual alignment of 4 is put back before
  // returning.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (!textureAllocated_) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    textureAllocated_ = true;
    dirtyMaxY_ = -1;
  } else if (dirtyMaxY_ >= dirtyMinY_) {
    int y0 = std::max(0, dirtyMinY_);
    int y1 = std::min(kAtlasSize, dirtyMaxY_ + 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, kAtlasSize, y1 - y0, GL_RED, GL_UNSIGNED_BYTE,
                    pixels_.data() + static_cast<std::size_t>(y0) * kAtlasSize);
    dirtyMaxY_ = -1;
  }
  // With the maximum at -1 this is an empty range, which the next baked glyph's min and max
  // replace.
  dirtyMinY_ = kAtlasSize;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  return texture_;
}

void FontAtlas::ReleaseGl() {
  if (texture_) glDeleteTextures(1, &texture_);
  texture_ = 0;
  // The CPU pixels and cached glyphs stay, so the next UploadTexture creates a texture and fills
  // it whole.
  textureAllocated_ = false;
}

}  // namespace engine
