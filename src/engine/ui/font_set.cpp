/*
 * Loads up to three TrueType faces and measures or draws their glyphs through stb_truetype. Load
 * searches the font folders for each face and has to succeed first: until then Data returns null,
 * measures are zero and Render draws nothing. Advance, Box and Render take the same path, from
 * Data, which applies the fallbacks, through Index for the glyph to Scale for the pixel size.
 * Shared holds one set for the whole process and fills it on first use.
 */
#include "engine/ui/font_set.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/log.h"
#include "engine/ui/display_font.h"
#include "engine/ui/stb_truetype_impl.h"

namespace engine {

// The parsed info points into the bytes of file instead of copying them, so the two must live
// together and file must not change while info is in use.
struct FontSet::FaceData {
  std::vector<unsigned char> file;
  stbtt_fontinfo info{};
  // In font units, with descent negative below the baseline; Scale turns them into pixels.
  int ascent = 0, descent = 0, lineGap = 0;
  std::string path;
  // Pixels per font unit at the clamped size: with 2048 units to the em, size 20 gives 20/2048, so
  // an advance of 1024 units is 10 pixels.
  float Scale(int pixelSize) const {
    return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(ClampSize(pixelSize)));
  }
  int Index(uint32_t codepoint) const { return stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint)); }
};

namespace {

struct FaceFile {
  const char* file;
  const char* dir;  // where Debian puts it
};

std::vector<std::string> Candidates(const FaceFile& face) {
  std::vector<std::string> out;
  if (const char* dir = std::getenv("KAMION_FONT_DIR"); dir && *dir) out.push_back(std::string(dir) + "/" + face.file);
  out.push_back(std::string(face.dir) + face.file);
  out.push_back(std::string("/usr/share/fonts/TTF/") + face.file);
  out.push_back(std::string("fonts/") + face.file);  // an Android package's assets
  return out;
}

// A display line is as tall as the glyphs the encoding draws and the digits beside them,
// with a fifth more between lines: an Arabic font's own line reaches for stacked marks
// that these texts never have, and would sit the letters low in their boxes.
void FitLinesToEncoding(FontSet::FaceData& face) {
  // Both start at the baseline, so top never falls below it and bottom never rises above it.
  int top = 0, bottom = 0;
  auto reach = [&](uint32_t codepoint) {
    int x0, y0, x1, y1;
    if (!stbtt_GetGlyphBox(&face.info, face.Index(codepoint), &x0, &y0, &x1, &y1)) return;
    top = std::max(top, y1);
    bottom = std::min(bottom, y0);
  };
  for (const auto& [character, glyph] : DisplayEncoding()) reach(glyph);
  for (uint32_t digit = '0'; digit <= '9'; ++digit) reach(digit);
  // Nothing inked was found, so the font's own line metrics stay.
  if (top <= bottom) return;
  face.ascent = top;
  face.descent = bottom;
  // Reaches of 800 and -300 units give a gap of 220, and so a line of 1320.
  face.lineGap = (top - bottom) / 5;
}

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* kNoto = "/usr/share/fonts/truetype/noto/";

}  // namespace

FontSet::FontSet() = default;
FontSet::~FontSet() = default;

int FontSet::ClampSize(int pixelSize) { return std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize); }

// An empty file counts as unreadable, so the search in Load moves on to the next path.
bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !out.empty();
}

bool FontSet::Load(const FileReader& read, std::string* error) {
  // Each face in order of preference.
  const std::vector<FaceFile> choices[kFaces] = {
      {{"DejaVuSans.ttf", kDejaVu}},
      {{"DejaVuSans-Bold.ttf", kDejaVu}},
      {{"NotoSansArabic-Bold.ttf", kNoto}, {"DejaVuSans-Bold.ttf", kDejaVu}},
  };
  for (int f = 0; f < kFaces; ++f) {
    for (const FaceFile& choice : choices[f]) {
      auto face = std::make_unique<FaceData>();
      bool found = false;
      for (const std::string& path : Candidates(choice)) {
        if (!read(path, face->file)) continue;
        if (!stbtt_InitFont(&face->info, face->file.data(), stbtt_GetFontOffsetForIndex(face->file.data(), 0))) {
          LogWarning("font file " + path + " is not a TrueType font");
          continue;
        }
        face->path = path;
        found = true;
        break;
      }
      // The next choice gets its turn only after this one has failed on all its paths.
      if (!found) continue;
      stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
      // Runs after the font's own metrics are read, because it replaces them, and also when DejaVu
      // Sans Bold stands in for Noto.
      if (f == kDisplay) FitLinesToEncoding(*face);
      faces_[f] = std::move(face);
      break;
    }
    if (faces_[f]) continue;
    // Data falls back to the regular face last, so the load cannot succeed without it.
    if (f == kRegular) {
      if (error) *error = "font DejaVuSans.ttf not found (set KAMION_FONT_DIR or install fonts-dejavu-core)";
      return false;
    }
    LogWarning(std::string("font for ") + (f == kBold ? "bold" : "display") +
               " text not found; it is drawn in the regular face");
  }
  loaded_ = true;
  return true;
}

const FontSet::FaceData* FontSet::Data(Face face) const {
  if (faces_[face]) return faces_[face].get();
  if (face == kDisplay && faces_[kBold]) return faces_[kBold].get();
  return faces_[kRegular].get();
}

FontSet::Face FontSet::FaceFor(Face face, uint32_t codepoint) const {
  if (face != kDisplay || !loaded_) return face;
  if (codepoint == ' ' || Data(kDisplay)->Index(codepoint) != 0) return kDisplay;
  return kBold;
}

float FontSet::Advance(Face face, int pixelSize, uint32_t codepoint) const {
  const FaceData* f = Data(face);
  if (!f) return 0;
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&f->info, f->Index(codepoint), &advance, &bearing);
  return advance * f->Scale(pixelSize);
}

float FontSet::Kerning(Face face, int pixelSize, uint32_t left, uint32_t right) const {
  const FaceData* f = Data(face);
  if (!f) return 0;
  return stbtt_GetCodepointKernAdvance(&f->info, static_cast<int>(left), static_cast<int>(right)) * f->Scale(pixelSize);
}

FontMetrics FontSet::Metrics(Face face, int pixelSize) const {
  FontMetrics m;
  const FaceData* f = Data(face);
  if (!f) return m;
  const float scale = f->Scale(pixelSize);
  m.ascent = f->ascent * scale;
  m.descent = -f->descent * scale;
  m.lineHeight = (f->ascent - f->descent + f->lineGap) * scale;
  return m;
}

GlyphBox FontSet::Box(Face face, int pixelSize, uint32_t codepoint) const {
  GlyphBox box;
  const FaceData* f = Data(face);
  if (!f) return box;
  // A code point the font lacks shows the font's missing-glyph box (glyph 0).
  const int index = f->Index(codepoint);
  if (stbtt_IsGlyphEmpty(&f->info, index)) return box;
  const float scale = f->Scale(pixelSize);
  stbtt_GetGlyphBitmapBox(&f->info, index, scale, scale, &box.x0, &box.y0, &box.x1, &box.y1);
  return box;
}

// The values w and h are to be the size of Box for the same face, size and code point; dst needs
// room for h rows, stride bytes apart.
void FontSet::Render(Face face, int pixelSize, uint32_t codepoint, unsigned char* dst, int w, int h,
                     int stride) const {
  const FaceData* f = Data(face);
  if (!f) return;
  const float scale = f->Scale(pixelSize);
  stbtt_MakeGlyphBitmap(&f->info, dst, w, h, stride, scale, scale, f->Index(codepoint));
}

const FontSet& FontSet::Shared() {
  static FontSet set;
  // The static initialiser runs the load once, even when several threads call; a failed load is
  // not tried again, and text then measures as zero.
  static const bool loaded = [] {
    std::string error;
    if (!set.Load(ReadWholeFile, &error)) LogWarning("text cannot be measured: " + error);
    return set.loaded();
  }();
  (void)loaded;
  return set;
}

}  // namespace engine
