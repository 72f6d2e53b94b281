// Text for the UI: UTF-8 decoding that keeps every byte, glyph baking and line wrapping.
#include <gtest/gtest.h>

#include "engine/gl/font_atlas.h"
#include "engine/gl/ui_renderer.h"

namespace {

TEST(SdlFont, DecodesUtf8AndKeepsStrayBytesAsLatin1) {
  // The two bytes C2 BA make one code point, so seven bytes give six. The \xBA escape ends at H
  // because H is not a hex digit; a letter from A to F there would be taken into it.
  auto cps = engine::DecodeUtf8("JIhT\xC2\xBAH");
  ASSERT_EQ(cps.size(), 6u);
  EXPECT_EQ(cps[4], 0xBAu);
  EXPECT_EQ(engine::DecodeUtf8("\xC3\x8C\xC3\x87\xC3\x8F\xC3\xA5"), (std::vector<uint32_t>{0xCC, 0xC7, 0xCF, 0xE5}));
  // E9 would open a three-byte sequence, but z cannot continue one, so E9 stands for itself and z
  // is still read.
  EXPECT_EQ(engine::DecodeUtf8("a\xE9z"), (std::vector<uint32_t>{'a', 0xE9, 'z'}));  // a lone Latin-1 byte
  EXPECT_EQ(engine::DecodeUtf8("\xE2\x82\xAC"), (std::vector<uint32_t>{0x20AC}));
  // Decoded, these would give 0x2F, which fits in one byte.
  EXPECT_EQ(engine::DecodeUtf8("\xC0\xAF"), (std::vector<uint32_t>{0xC0, 0xAF}));  // overlong: bytes kept
}

TEST(SdlFont, BakesLatin1AndWrapsAtSpaces) {
  engine::FontAtlas font;
  std::string error;
  if (!font.Load(&error)) GTEST_SKIP() << error;
  const auto& o = font.GetGlyph(engine::FontAtlas::kRegular, 32, 0xBA);  // º
  EXPECT_FALSE(o.empty);
  EXPECT_GT(o.advance, 5);
  // A space has nothing to draw but must still move the pen.
  EXPECT_TRUE(font.GetGlyph(engine::FontAtlas::kRegular, 32, ' ').empty);
  EXPECT_GT(font.GetGlyph(engine::FontAtlas::kRegular, 32, ' ').advance, 3);
  EXPECT_FALSE(font.GetGlyph(engine::FontAtlas::kBold, 20, 0x0416).empty);  // Ж, beyond Latin-1
  auto m = font.Metrics(engine::FontAtlas::kRegular, 32);
  EXPECT_GT(m.lineHeight, 32);

  auto lines = engine::WrapText(font, engine::FontAtlas::kRegular, 24, "one two three four five six", 120);
  ASSERT_GE(lines.size(), 2u);
  for (const auto& l : lines) {
    EXPECT_LE(l.width, 121) << "a line is wider than the box";
    // An assertion, since front() and back() below need a non-empty line.
    ASSERT_FALSE(l.codepoints.empty());
    EXPECT_NE(l.codepoints.front(), static_cast<uint32_t>(' '));
    EXPECT_NE(l.codepoints.back(), static_cast<uint32_t>(' '));
  }
  auto one = engine::WrapText(font, engine::FontAtlas::kRegular, 24, "one two", 1000);
  EXPECT_EQ(one.size(), 1u);
  // With no space to break at, the word itself is split.
  auto broken = engine::WrapText(font, engine::FontAtlas::kRegular, 24, "Supercalifragilistic", 60);
  EXPECT_GE(broken.size(), 3u);
  for (const auto& l : broken) EXPECT_LE(l.width, 61);
  // The width is ample, so only the newline can cause the break.
  auto forced = engine::WrapText(font, engine::FontAtlas::kRegular, 24, "a\nb", 1000);
  EXPECT_EQ(forced.size(), 2u);
}

}  // namespace
