#pragma once
// The UI's font faces, read from their TrueType files: measuring and rasterising glyphs,
// with no GPU involved, so text is laid out the same way in a window and headless.
// Latin labels use DejaVu Sans (regular or bold); display labels use Noto Sans Arabic
// Bold, whose Arabic presentation forms draw the display font's glyph encoding (DejaVu
// Sans Bold, which has them too, stands in where Noto is not installed).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct FontMetrics {
  float ascent = 0;      // pixels above the baseline
  float descent = 0;     // pixels below it (positive)
  float lineHeight = 0;  // baseline to baseline
};

// A glyph's inked box relative to the pen on the baseline, whole pixels, y down.
struct GlyphBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

class FontSet {
 public:
  enum Face { kRegular = 0, kBold = 1, kDisplay = 2 };
  static constexpr int kFaces = 3;
  static constexpr int kMinPixelSize = 4;
  static constexpr int kMaxPixelSize = 200;
  using FileReader = std::function<bool(const std::string& path, std::vector<unsigned char>& out)>;

  FontSet();
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  // Reads the font files with `read`; false (with a message) when the regular face is
  // missing. A missing bold face falls back to the regular one, a missing display face
  // to DejaVu Sans Bold.
  bool Load(const FileReader& read, std::string* error);
  bool loaded() const { return loaded_; }

  // The face that draws `codepoint` in a label set in `face`: a character the display
  // face lacks (brackets, say) is drawn in the bold Latin face.
  Face FaceFor(Face face, uint32_t codepoint) const;

  float Advance(Face face, int pixelSize, uint32_t codepoint) const;
  float Kerning(Face face, int pixelSize, uint32_t left, uint32_t right) const;
  FontMetrics Metrics(Face face, int pixelSize) const;
  GlyphBox Box(Face face, int pixelSize, uint32_t codepoint) const;
  // Rasterises the glyph's box (w x h pixels) into dst with the given row stride.
  void Render(Face face, int pixelSize, uint32_t codepoint, unsigned char* dst, int w, int h, int stride) const;

  static int ClampSize(int pixelSize);

  // The set read from the font files on this machine, loaded on first use: for laying
  // out text where nothing draws it (headless runs, scene dumps).
  static const FontSet& Shared();

  struct FaceData;  // one font file, read

 private:
  const FaceData* Data(Face face) const;
  bool loaded_ = false;
  std::unique_ptr<FaceData> faces_[kFaces];
};

// Reads a whole file from the file system.
bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& out);

}  // namespace engine
