#pragma once
// How a label's text lies in its rectangle: the glyphs it draws (a display label's
// characters turned into their presentation forms), its lines, their places and the size
// it is drawn at. The renderer draws from this; dumps and tests ask it whether a text fits.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/font_set.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"

namespace engine {

// One line of laid-out text: code points and its width in pixels.
struct TextLine {
  std::vector<uint32_t> codepoints;
  float width = 0;
  bool splitsWord = false;  // the line ends inside a word too wide for the box
  float x = 0, baseline = 0;  // where the line is drawn (set by LayOutText)
};

struct TextLayout {
  FontSet::Face face = FontSet::kRegular;  // the label's face; FaceFor tells each glyph's
  int pixelSize = 0;
  std::vector<TextLine> lines;
  bool fits = true;  // every glyph inside the rectangle and no word split
};

// Decodes UTF-8 into code points; a byte that does not start a valid sequence stands for
// the Latin-1 character of the same value, so no input is ever dropped.
std::vector<uint32_t> DecodeUtf8(const std::string& text);

// The face a label is set in.
FontSet::Face LabelFace(const Text& text);

// Breaks code points into lines no wider than maxWidth (pixels): at spaces where it can,
// inside a word when the word alone is too wide; '\n' always breaks. A maxWidth below one
// pixel does not wrap. Display text, stored in visual order, wraps from its end: its
// first line holds the words a right-to-left reader meets first.
std::vector<TextLine> WrapText(const FontSet& fonts, FontSet::Face face, int pixelSize,
                               const std::vector<uint32_t>& glyphs, float maxWidth);

// Lays the label out in `rect` (pixels) at `scale` pixels per canvas unit, centred
// vertically and aligned as the label says. A label with a smallest size shrinks, a pixel
// at a time, until it fits or reaches that size.
TextLayout LayOutText(const FontSet& fonts, const Text& text, const Rect& rect, float scale);

}  // namespace engine
