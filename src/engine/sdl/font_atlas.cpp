/*
 * Bakes glyphs into a CPU-side pixel buffer on demand and copies the changed rows to a GL texture.
 * GetGlyph looks a glyph up by face, size and code point, and on a miss BakeInto places it at the
 * pen, which fills the atlas row by row. When a glyph finds no room, full_ is set and the next
 * BeginFrame empties the atlas. Glyphs have to be requested before UploadTexture to be in the
 * texture it returns. DecodeUtf8 stands apart and turns text into the code points the atlas takes.
 */
#include "engine/sdl/font_atlas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/log.h"
#include "engine/sdl/stb_truetype_impl.h"

namespace engine {

// The stb font info keeps a pointer into the file bytes, so both live together here and the bytes
// must not be resized once a face is in use.
struct FontAtlas::FaceData {
  std::vector<unsigned char> file;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;
  std::string path;
};

namespace {

constexpr int kPadding = 1;
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 200;

// Reads a whole file through SDL, which also reaches an Android package's assets.
bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return false;
  Sint64 size = SDL_RWsize(rw);
  // SDL reports an unknown size as a negative number; that and an empty file both count as a
  // failed read.
  bool ok = size > 0;
  if (ok) {
    out.resize(static_cast<std::size_t>(size));
    ok = SDL_RWread(rw, out.data(), 1, out.size()) == out.size();
  }
  SDL_RWclose(rw);
  return ok;
}

// Order is priority: Load takes the first path that can be read and parsed. An empty environment
// variable counts as unset, as it would otherwise point at the root directory.
std::vector<std::string> Candidates(const char* file) {
  std::vector<std::string> out;
  if (const char* dir = std::getenv("KAMION_FONT_DIR"); dir && *dir) out.push_back(std::string(dir) + "/" + file);
  out.push_back(std::string("/usr/share/fonts/truetype/dejavu/") + file);
  out.push_back(std::string("/usr/share/fonts/TTF/") + file);
  out.push_back(std::string("fonts/") + file);  // an Android package's assets
  return out;
}

int ClampSize(int pixelSize) { return std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize); }

}  // namespace

FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;  // GL objects go with ReleaseGl while the context lives

bool FontAtlas::Load(std::string* error) {
  const char* files[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
  for (int f = 0; f < 2; ++f) {
    auto face = std::make_unique<FaceData>();
    bool found = false;
    for (const std::string& path : Candidates(files[f])) {
      if (!ReadFile(path, face->file)) continue;
      if (!stbtt_InitFont(&face->info, face->file.data(), stbtt_GetFontOffsetForIndex(face->file.data(), 0))) {
        LogWarning("font file " + path + " is not a TrueType font");
        continue;
      }
      face->path = path;
      found = true;
      break;
    }
    if (!found) {
      // Only the regular face is required. A missing bold face leaves its slot null, which the
      // other methods check before they use it.
      if (f == kRegular) {
        if (error) *error = std::string("font ") + files[f] + " not found (set KAMION_FONT_DIR or install fonts-dejavu-core)";
        return false;
      }
      LogWarning(std::string("font ") + files[f] + " not found; bold text uses the regular face");
      continue;
    }
    stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
    faces_[f] = std::move(face);
  }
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
  // Marks all rows as changed, so the next upload also wipes the old glyphs from the texture.
  dirtyMinY_ = 0;
  dirtyMaxY_ = kAtlasSize - 1;
}

// Clearing waits for a frame's start because it invalidates the glyph references and texture
// positions that GetGlyph has handed out.
void FontAtlas::BeginFrame() {
  if (full_) {
    LogInfo("glyph atlas ran full; baking again from empty");
    Clear();
  }
}

FontMetrics FontAtlas::Metrics(Face face, int pixelSize) {
  FontMetrics m;
  FaceData* f = faces_[face] ? faces_[face].get() : faces_[kRegular].get();
  if (!f) return m;
  float scale = stbtt_ScaleForMappingEmToPixels(&f->info, static_cast<float>(ClampSize(pixelSize)));
  m.ascent = f->ascent * scale;
  // stb gives the descent as a negative number, hence the sign change here and the subtraction
  // below. Ascent 1900, descent -480 and gap 0 at scale 0.01 give 19, 4.8 and a line height of
  // 23.8.
  m.descent = -f->descent * scale;
  m.lineHeight = (f->ascent - f->descent + f->lineGap) * scale;
  return m;
}

float FontAtlas::Kerning(Face face, int pixelSize, uint32_t left, uint32_t right) {
  FaceData* f = faces_[face] ? faces_[face].get() : faces_[kRegular].get();
  if (!f) return 0;
  float scale = stbtt_ScaleForMappingEmToPixels(&f->info, static_cast<float>(ClampSize(pixelSize)));
  return stbtt_GetCodepointKernAdvance(&f->info, static_cast<int>(left), static_cast<int>(right)) * scale;
}

// The reference stays valid until the atlas is cleared, except for a glyph that found no room:
// that one lives in a shared static, which the next such glyph overwrites.
const Glyph& FontAtlas::GetGlyph(Face face, int pixelSize, uint32_t codepoint) {
  static const Glyph kNone{};
  if (!loaded_) return kNone;
  if (!faces_[face]) face = kRegular;
  // Clamped before the key is made, so sizes 250 and 300 share the glyphs baked at 200.
  pixelSize = ClampSize(pixelSize);
  if (!bakedSizes_.count({face, pixelSize})) {
    // Marked before baking, so a size that only partly fits is not run through again on each call
    // until the atlas is cleared.
    bakedSizes_[{face, pixelSize}] = true;
    BakeLatin1(face, pixelSize);
  }
  Key key{face, pixelSize, codepoint};
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  Glyph glyph;
  bool fits = BakeInto(face, pixelSize, codepoint, glyph);
  if (!fits) {
    // No room this frame: draw nothing for it now, bake it after the atlas is cleared.
    static Glyph pending;
    // The advance was already set, so the text keeps its spacing while the glyph is missing. It is
    // not stored in glyphs_, so a later call tries again.
    pending = glyph;
    pending.empty = true;
    return pending;
  }
  return glyphs_.emplace(key, glyph).first->second;
}

void FontAtlas::BakeLatin1(Face face, int pixelSize) {
  for (uint32_t c = 0x20; c <= 0xFF; ++c) {
    // Skips the control codes 0x7F to 0x9F, which leaves 191 characters for each size.
    if (c >= 0x7F && c < 0xA0) continue;
    Key key{face, pixelSize, c};
    if (glyphs_.count(key)) continue;
    Glyph glyph;
    if (!BakeInto(face, pixelSize, c, glyph)) return;
    glyphs_.emplace(key, glyph);
  }
}

// Returns false only for lack of room, and then before any pixel is written. The face must be
// loaded and the size already clamped, as GetGlyph sees to.
bool FontAtlas::BakeInto(Face face, int pixelSize, uint32_t codepoint, Glyph& glyph) {
  FaceData& f = *faces_[face];
  float scale = stbtt_ScaleForMappingEmToPixels(&f.info, static_cast<float>(pixelSize));
  // A code point the font lacks shows the font's missing-glyph box (glyph 0).
  int index = stbtt_FindGlyphIndex(&f.info, static_cast<int>(codepoint));
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&f.info, index, &advance, &bearing);
  glyph.advance = advance * scale;
  int x0, y0, x1, y1;
  stbtt_GetGlyphBitmapBox(&f.info, index, scale, scale, &x0, &y0, &x1, &y1);
  int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0 || stbtt_IsGlyphEmpty(&f.info, index)) {
    glyph.empty = true;
    return true;
  }
  // Starts a new row when the glyph would cross the right edge. At penX_ 2000 a 60 pixel wide
  // glyph needs 2061 columns, so with penY_ 1 and rowHeight_ 20 it goes to column 1 of row 22. The
  // empty pixel between glyphs keeps linear filtering from mixing in a neighbour.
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
  // Rendered straight into the atlas: the stride is the atlas width, not the glyph's.
  stbtt_MakeGlyphBitmap(&f.info, dst, w, h, kAtlasSize, scale, scale, index);
  const float inv = 1.0f / kAtlasSize;
  glyph.x0 = static_cast<float>(x0);
  glyph.y0 = static_cast<float>(y0);
  glyph.x1 = static_cast<float>(x1);
  glyph.y1 = static_cast<float>(y1);
  glyph.u0 = penX_ * inv;
  glyph.v0 = penY_ * inv;
  glyph.u1 = (penX_ + w) * inv;
  glyph.v1 = (penY_ + h) * inv;
  glyph.empty = false;
  dirtyMinY_ = std::min(dirtyMinY_, penY_);
  // Names the empty row below the glyph, so the range is inclusive: a glyph 10 high at row 22
  // marks rows 22 to 32.
  dirtyMaxY_ = std::max(dirtyMaxY_, penY_ + h);
  penX_ += w + kPadding;
  rowHeight_ = std::max(rowHeight_, h);
  return true;
}

GLuint FontAtlas::UploadTexture() {
  if (!loaded_) return 0;
  if (!texture_) glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // The rows are tightly packed bytes. A width of 2048 also divides by the default alignment of 4,
  // so this matters only if kAtlasSize changes.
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
  // With the maximum at -1 this makes the range empty, and the next baked glyph sets both ends
  // through min and max.
  dirtyMinY_ = kAtlasSize;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  return texture_;
}

// The pixels and glyphs stay in memory, so a later UploadTexture creates a new texture and sends
// the whole atlas again.
void FontAtlas::ReleaseGl() {
  if (texture_) glDeleteTextures(1, &texture_);
  texture_ = 0;
  textureAllocated_ = false;
}

std::vector<uint32_t> DecodeUtf8(const std::string& text) {
  std::vector<uint32_t> out;
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    unsigned char c = s[i];
    // The lead byte's high bits tell how many bytes follow; -1 marks a byte that cannot start a
    // sequence.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    uint32_t cp = c;
    bool ok = extra >= 0 && i + extra < n;
    if (ok && extra > 0) {
      // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 following bytes. C3
      // A9 gives 3, then 3 * 64 + 41 = 233, which is U+00E9.
      cp = c & (0x3F >> extra);
      for (int k = 1; k <= extra; ++k) {
        unsigned char cc = s[i + k];
        if ((cc & 0xC0) != 0x80) {
          ok = false;
          break;
        }
        cp = (cp << 6) | (cc & 0x3F);
      }
      // Overlong forms and surrogates are not valid UTF-8.
      static const uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
      if (ok && (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    }
    // Only one byte is consumed, so decoding resumes at the very next one: the overlong pair C0 80
    // comes out as two characters, 0xC0 and 0x80.
    if (!ok) {
      out.push_back(c);  // the byte as Latin-1
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace engine
