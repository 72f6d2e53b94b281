// Text laid out without a GPU: the display font's encoding, the faces that draw it, and
// whether a label fits its rectangle, shrinking where it may.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/display_font.h"
#include "engine/ui/font_set.h"
#include "engine/ui/text_layout.h"

namespace {

using engine::FontSet;

TEST(DisplayFont, MapsEachEncodedCharacterToItsLetterFormAndLeavesTheRest) {
  struct Case {
    uint32_t stored, drawn;
  };
  const Case cases[] = {
      {'J', 0xFE8F},    {'I', 0xFE8E},    {'h', 0xFEA8},   {'T', 0xFE98},  {0xBA, 0xFEE7}, {'H', 0xFE8D},
      {0xC1, 0xFBFC},   {0xC4, 0xFBFE},   {0xAF, 0xFEFB},  {0xCF, 0xFEDD}, {'{', 0xFEB7},  {']', 0xFE9F},
      {'~', 0xFEBC},    {0x2020, 0xFEBF}, {'G', 0xFE8B},   {0xFA, 0xFECE}, {'Q', 0xFB58},  {0xA6, 0xFB8F},
      {' ', ' '},       {'0', '0'},       {'9', '9'},      {',', ','},     {'!', '!'},     {'(', '('},
      {')', ')'},       {'K', 'K'},       {'N', 'N'},      {'V', 'V'},     {0xE9, 0xE9},   {0xFE8F, 0xFE8F},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::DisplayGlyph(c.stored), c.drawn) << std::hex << c.stored;
  EXPECT_EQ(engine::DisplayEncoding().size(), 63u);
  for (const auto& [stored, drawn] : engine::DisplayEncoding())
    EXPECT_TRUE((drawn >= 0xFE70 && drawn <= 0xFEFC) || (drawn >= 0xFB50 && drawn <= 0xFBFF)) << std::hex << stored;
}

// A label of its own, not on any object: layout reads only its text and style.
std::unique_ptr<engine::Text> Label(const std::string& text, float size,
                                    engine::TextFont font = engine::TextFont::Latin) {
  auto t = std::make_unique<engine::Text>();
  t->text = text;
  t->fontSize = size;
  t->font = font;
  return t;
}

class TextLayoutTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(fonts.loaded()) << "the UI fonts are installed (scripts/install-deps.sh)"; }
  const FontSet& fonts = FontSet::Shared();
};

TEST_F(TextLayoutTest, DisplayLabelsMeasureTheirGlyphsInTheDisplayFace) {
  const auto layout = engine::LayOutText(fonts, *Label("JIhT\u00baH", 40, engine::TextFont::Display), {0, 0, 600, 80}, 1);
  ASSERT_EQ(layout.lines.size(), 1u);
  EXPECT_EQ(layout.face, FontSet::kDisplay);
  const std::vector<uint32_t> forms{0xFE8F, 0xFE8E, 0xFEA8, 0xFE98, 0xFEE7, 0xFE8D};
  EXPECT_EQ(layout.lines[0].codepoints, forms) << "stored order, no reversal";
  float width = 0;
  for (uint32_t c : forms) {
    EXPECT_EQ(fonts.FaceFor(FontSet::kDisplay, c), FontSet::kDisplay);
    EXPECT_FALSE(fonts.Box(FontSet::kDisplay, 40, c).empty()) << std::hex << c;
    width += fonts.Advance(FontSet::kDisplay, 40, c);
  }
  EXPECT_NEAR(layout.lines[0].width, width, 0.01f);
  EXPECT_TRUE(layout.fits);

  // The same characters in a Latin label stay Latin letters.
  const auto latin = engine::LayOutText(fonts, *Label("JIhT\u00baH", 40), {0, 0, 600, 80}, 1);
  EXPECT_EQ(latin.face, FontSet::kRegular);
  EXPECT_EQ(latin.lines[0].codepoints, (std::vector<uint32_t>{'J', 'I', 'h', 'T', 0xBA, 'H'}));
  // Digits and brackets of a display text are drawn as themselves.
  const auto mixed = engine::LayOutText(fonts, *Label("(x) 200", 30, engine::TextFont::Display), {0, 0, 600, 80}, 1);
  EXPECT_EQ(mixed.lines[0].codepoints, (std::vector<uint32_t>{'(', 0xFEB5, ')', ' ', '2', '0', '0'}));
  EXPECT_NE(fonts.Box(fonts.FaceFor(FontSet::kDisplay, '('), 30, '(').empty(), true) << "a bracket has a glyph";
}

TEST_F(TextLayoutTest, WrappedDisplayTextReadsRightToLeftFromTheTopLine) {
  auto forms = [](const std::string& stored) {
    std::vector<uint32_t> out;
    for (uint32_t c : engine::DecodeUtf8(stored)) out.push_back(engine::DisplayGlyph(c));
    return out;
  };
  // "اعمال شده" (applied) is stored "شده" first: its first line is "اعمال", the rest below.
  const auto layout =
      engine::LayOutText(fonts, *Label("\u00bdk{ \u00cfI\u00b5\u00f8H", 20, engine::TextFont::Display), {0, 0, 70, 80}, 1);
  ASSERT_EQ(layout.lines.size(), 2u);
  EXPECT_EQ(layout.lines[0].codepoints, forms("\u00cfI\u00b5\u00f8H"));
  EXPECT_EQ(layout.lines[1].codepoints, forms("\u00bdk{"));
  EXPECT_LT(layout.lines[0].baseline, layout.lines[1].baseline);
  // Three words over two lines: the line a reader starts with takes the last two stored.
  const auto three = engine::LayOutText(fonts, *Label("\u00cfI\u00b5\u00f8H \u00bb k\u00c4oi", 20, engine::TextFont::Display),
                                        {0, 0, 80, 80}, 1);
  ASSERT_EQ(three.lines.size(), 2u);
  EXPECT_EQ(three.lines[0].codepoints, forms("\u00bb k\u00c4oi")) << "«خرید و» on top";
  EXPECT_EQ(three.lines[1].codepoints, forms("\u00cfI\u00b5\u00f8H"));
  // Latin text still fills its lines from the start.
  const auto latin = engine::LayOutText(fonts, *Label("one two", 20), {0, 0, 50, 80}, 1);
  ASSERT_EQ(latin.lines.size(), 2u);
  EXPECT_EQ(latin.lines[0].codepoints, (std::vector<uint32_t>{'o', 'n', 'e'}));
}

TEST_F(TextLayoutTest, FitsOnlyWhenEveryGlyphIsInsideAndNoWordIsSplit) {
  struct Case {
    const char* what;
    std::unique_ptr<engine::Text> text;
    engine::Rect rect;
    bool fits;
  };
  const Case cases[] = {
      {"roomy", Label("Free drive", 28), {0, 0, 300, 60}, true},
      {"too narrow: the word splits", Label("Supercalifragilistic", 28), {0, 0, 120, 200}, false},
      {"too low", Label("Free drive", 28), {0, 0, 300, 14}, false},
      {"wraps at a space into room", Label("one two three", 28), {0, 0, 110, 200}, true},
      {"wraps, but the lines overflow", Label("one two three", 28), {0, 0, 110, 40}, false},
      {"display text, roomy", Label("\u00bdk{ JIhT\u00baH", 28, engine::TextFont::Display), {0, 0, 300, 60}, true},
      {"display text, too low", Label("\u00bdk{ JIhT\u00baH", 28, engine::TextFont::Display), {0, 0, 300, 16}, false},
      {"a long balance", Label("2,147,483,647", 40), {0, 0, 150, 50}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::LayOutText(fonts, *c.text, c.rect, 1).fits, c.fits) << c.what;
}

TEST_F(TextLayoutTest, AShrinkingLabelFindsTheLargestSizeThatFits) {
  auto owned = Label("2,147,483,647", 40);
  engine::Text& balance = *owned;
  balance.minFontSize = 12;
  const engine::Rect box{0, 0, 150, 50};
  const auto layout = engine::LayOutText(fonts, balance, box, 1);
  EXPECT_TRUE(layout.fits);
  EXPECT_LT(layout.pixelSize, 40);
  EXPECT_EQ(layout.lines.size(), 1u);
  balance.fontSize = static_cast<float>(layout.pixelSize + 1);
  EXPECT_FALSE(engine::LayOutText(fonts, *Label(balance.text, balance.fontSize), box, 1).fits)
      << "one size up would not fit";
  // Twice the pixels per canvas unit, twice the size.
  EXPECT_NEAR(engine::LayOutText(fonts, *Label("Go", 20), {0, 0, 100, 50}, 2).pixelSize, 40, 0);
  // Never below the smallest size: there it reports that it does not fit.
  balance.fontSize = 40;
  EXPECT_FALSE(engine::LayOutText(fonts, balance, {0, 0, 30, 50}, 1).fits);
}

}  // namespace
