/*
 * Turns a label into placed lines of glyphs. LayOutText decodes the text, maps display characters
 * to their glyphs, then for each size it tries has WrapText break the lines and Place position
 * them and check the ink against the rectangle. WrapText and Place both add up advances and
 * kerning in the same way, so the width a line was broken at is the width it is placed with.
 * Display text is turned into reading order for breaking, and each line is turned back to visual
 * order before it is stored.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/display_font.h"

namespace engine {
namespace {

// Widths of code point runs at one size, kerning included between glyphs of one face.
struct Measurer {
  const FontSet& fonts;
  FontSet::Face face;
  int size;
  float Width(const std::vector<uint32_t>& cps) const {
    float w = 0;
    for (std::size_t i = 0; i < cps.size(); ++i) {
      const FontSet::Face f = fonts.FaceFor(face, cps[i]);
      // A kerning pair belongs to one font, so neighbours drawn from different faces get none.
      if (i > 0 && fonts.FaceFor(face, cps[i - 1]) == f) w += fonts.Kerning(f, size, cps[i - 1], cps[i]);
      w += fonts.Advance(f, size, cps[i]);
    }
    return w;
  }
};

// The runs of spaces and of other characters in the opposite order, each run as it is.
// Display text is stored in visual order, its first word at the right: wrapped with its
// words turned round, its first line is the one a reader starts with.
std::vector<uint32_t> ReverseWords(const std::vector<uint32_t>& cps) {
  // For example, "ab  cd e" becomes "e cd  ab". A second call restores the first order, which
  // WrapText relies on.
  std::vector<uint32_t> out;
  out.reserve(cps.size());
  std::size_t end = cps.size();
  while (end > 0) {
    std::size_t start = end - 1;
    const bool space = cps[start] == ' ';
    while (start > 0 && (cps[start - 1] == ' ') == space) --start;
    out.insert(out.end(), cps.begin() + static_cast<long>(start), cps.begin() + static_cast<long>(end));
    end = start;
  }
  return out;
}

void TrimTrailingSpaces(std::vector<uint32_t>& cps) {
  while (!cps.empty() && cps.back() == ' ') cps.pop_back();
}

// What the label draws: its characters, or for a display label their glyphs.
std::vector<uint32_t> GlyphsOf(const Text& text) {
  // Decoding comes first because the encoding maps characters, not bytes. Spaces, tabs and line
  // breaks are outside it, so WrapText still recognises them.
  std::vector<uint32_t> cps = DecodeUtf8(text.text);
  if (text.font == TextFont::Display)
    for (uint32_t& c : cps) c = DisplayGlyph(c);
  return cps;
}

// Places the lines in the rectangle and tells whether every glyph's ink lies inside it.
bool Place(const FontSet& fonts, const Text& text, const Rect& rect, TextLayout& layout) {
  const int size = layout.pixelSize;
  const FontMetrics metrics = fonts.Metrics(layout.face, size);
  const float blockHeight = metrics.lineHeight * static_cast<float>(layout.lines.size());
  const float top = rect.y + (rect.height - blockHeight) * 0.5f;
  // Distance from a line's top to its baseline, with the gap split evenly above and below: line
  // height 24, ascent 16 and descent 4 give 2 + 16 = 18.
  const float inLine = (metrics.lineHeight - (metrics.ascent + metrics.descent)) * 0.5f + metrics.ascent;
  constexpr float kSlack = 1.0f;  // a pixel of anti-aliasing may touch the edge
  bool fits = true;
  for (std::size_t li = 0; li < layout.lines.size(); ++li) {
    TextLine& line = layout.lines[li];
    float x = rect.x;
    if (text.align == TextAlign::Center) x = rect.x + (rect.width - line.width) * 0.5f;
    if (text.align == TextAlign::Right) x = rect.x + rect.width - line.width;
    line.x = std::round(x);
    line.baseline = std::round(top + metrics.lineHeight * static_cast<float>(li) + inLine);
    // The half pixel matches the limit in WrapText, so a line accepted there is not refused here
    // for its width.
    if (line.splitsWord || line.width > rect.width + 0.5f) fits = false;
    float pen = line.x;
    for (std::size_t i = 0; i < line.codepoints.size(); ++i) {
      const uint32_t c = line.codepoints[i];
      const FontSet::Face f = fonts.FaceFor(layout.face, c);
      if (i > 0 && fonts.FaceFor(layout.face, line.codepoints[i - 1]) == f)
        pen += fonts.Kerning(f, size, line.codepoints[i - 1], c);
      const GlyphBox box = fonts.Box(f, size, c);
      if (!box.empty()) {
        // Only the glyph's position is rounded; the pen keeps its fraction, so rounding errors do
        // not add up along the line.
        const float gx = std::round(pen);
        if (gx + box.x0 < rect.x - kSlack || gx + box.x1 > rect.x + rect.width + kSlack ||
            line.baseline + box.y0 < rect.y - kSlack || line.baseline + box.y1 > rect.y + rect.height + kSlack)
          fits = false;
      }
      pen += fonts.Advance(f, size, c);
    }
  }
  return fits;
}

}  // namespace

FontSet::Face LabelFace(const Text& text) {
  if (text.font == TextFont::Display) return FontSet::kDisplay;
  return text.bold ? FontSet::kBold : FontSet::kRegular;
}

std::vector<TextLine> WrapText(const FontSet& fonts, FontSet::Face face, int pixelSize,
                               const std::vector<uint32_t>& glyphs, float maxWidth) {
  Measurer m{fonts, face, pixelSize};
  const bool wrap = maxWidth >= 1.0f;
  // Unwrapped display text needs no turning: it stays in its stored visual order.
  const bool rightToLeft = wrap && face == FontSet::kDisplay;
  const float limit = maxWidth + 0.5f;
  std::vector<TextLine> lines;
  auto push = [&](std::vector<uint32_t> cps, bool splitsWord) {
    TextLine line;
    line.codepoints = rightToLeft ? ReverseWords(cps) : std::move(cps);
    line.width = m.Width(line.codepoints);
    line.splitsWord = splitsWord;
    lines.push_back(std::move(line));
  };

  // One paragraph exists from the start, so empty text yields one empty line, and a line break at
  // the end adds another.
  std::vector<std::vector<uint32_t>> paragraphs(1);
  for (uint32_t c : glyphs) {
    if (c == '\n') {
      paragraphs.emplace_back();
    } else if (c != '\r') {
      paragraphs.back().push_back(c == '\t' ? ' ' : c);
    }
  }

  for (auto& para : paragraphs) {
    if (!wrap) {
      push(para, false);
      continue;
    }
    // With room for two words, stored "C B A" becomes "A B C" here, breaks into "A B" and "C", and
    // push stores "B A" and "C".
    if (rightToLeft) para = ReverseWords(para);
    std::vector<uint32_t> cur;
    std::vector<uint32_t> spaces;
    bool paragraphStart = true;
    std::size_t i = 0;
    while (i < para.size()) {
      if (para[i] == ' ') {
        // Spaces wait until the next word is measured: they join the line if the word fits and
        // vanish if the line breaks there. Those after a paragraph's last word are dropped.
        spaces.push_back(' ');
        ++i;
        continue;
      }
      std::vector<uint32_t> word;
      while (i < para.size() && para[i] != ' ') word.push_back(para[i++]);
      std::vector<uint32_t> candidate = cur;
      if (!cur.empty() || paragraphStart) candidate.insert(candidate.end(), spaces.begin(), spaces.end());
      candidate.insert(candidate.end(), word.begin(), word.end());
      spaces.clear();
      paragraphStart = false;
      // The first word is taken whatever its width; the loop below splits it if it is too wide.
      if (cur.empty() || m.Width(candidate) <= limit) {
        cur = std::move(candidate);
      } else {
        TrimTrailingSpaces(cur);
        push(std::move(cur), false);
        cur = word;
      }
      // A word wider than the line on its own breaks between characters.
      while (m.Width(cur) > limit && cur.size() > 1) {
        // At least one character goes on each line, however narrow the box, so the loop ends. With
        // characters 10 pixels wide and a limit of 35.5, "abcdefgh" gives "abc" and "def", and
        // "gh" stays in cur for the next word to join.
        std::size_t fit = 1;
        while (fit < cur.size() &&
               m.Width(std::vector<uint32_t>(cur.begin(), cur.begin() + static_cast<long>(fit) + 1)) <= limit)
          ++fit;
        push(std::vector<uint32_t>(cur.begin(), cur.begin() + static_cast<long>(fit)), true);
        cur.erase(cur.begin(), cur.begin() + static_cast<long>(fit));
        while (!cur.empty() && cur.front() == ' ') cur.erase(cur.begin());
      }
    }
    // A paragraph of spaces alone keeps them as its line.
    if (cur.empty() && !spaces.empty() && paragraphStart) cur = spaces;
    push(std::move(cur), false);
  }
  return lines;
}

TextLayout LayOutText(const FontSet& fonts, const Text& text, const Rect& rect, float scale) {
  TextLayout layout;
  layout.face = LabelFace(text);
  const std::vector<uint32_t> glyphs = GlyphsOf(text);
  const int size = std::max(1, static_cast<int>(std::lround(text.fontSize * scale)));
  // A minimum above the label's own size is clamped to it, so at least one size is tried. Font
  // size 28 with minimum 18 at scale 1.5 tries 42 down to 27.
  const int smallest =
      text.minFontSize > 0 ? std::clamp(static_cast<int>(std::lround(text.minFontSize * scale)), 1, size) : size;
  for (int s = size; s >= smallest; --s) {
    layout.pixelSize = s;
    // Each size wraps afresh, since smaller glyphs move the breaks. If none fits, the layout of
    // the smallest size is returned with fits false.
    layout.lines = WrapText(fonts, layout.face, s, glyphs, rect.width);
    layout.fits = Place(fonts, text, rect, layout);
    if (layout.fits) break;
  }
  return layout;
}

std::vector<uint32_t> DecodeUtf8(const std::string& text) {
  std::vector<uint32_t> out;
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    unsigned char c = s[i];
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    uint32_t cp = c;
    // A sequence cut off by the end of the text fails here, before its missing bytes are read.
    bool ok = extra >= 0 && i + extra < n;
    if (ok && extra > 0) {
      // The mask keeps the lead byte's payload bits: 0xC3 0xA9 starts with 3, then (3 << 6) | 0x29
      // gives 0xE9.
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
    if (!ok) {
      out.push_back(c);  // the byte as Latin-1
      // Moves on by one byte only, so the bytes after a bad lead are decoded on their own: 0xC3
      // 0x41 gives 0xC3 and then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace engine
