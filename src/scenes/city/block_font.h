#pragma once
// A 5 x 7 block font for signs painted into textures: capital letters, digits, space.

namespace scenes::city {

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;

// Row `row` (0 at the top) of the glyph for `c` as five bits, the leftmost column in
// bit 4; all zero for characters the font does not have.
unsigned GlyphRow(char c, int row);

}  // namespace scenes::city
