#pragma once
// The display font's glyph encoding. The game's Persian texts are stored as Latin-1 (and
// one Windows-1252) characters that each stand for one Arabic letter in the form it takes
// in its word; the texts are already in visual order and already shaped, so a label in the
// display font draws each character's glyph, left to right as stored. Characters outside
// the encoding (digits, space, punctuation, brackets) draw as themselves.
#include <cstdint>
#include <span>
#include <utility>

namespace engine {

// The Arabic presentation-form code point a character draws in the display font, or the
// character itself when the encoding does not map it.
uint32_t DisplayGlyph(uint32_t character);
// Every (stored character, presentation form) pair of the encoding.
std::span<const std::pair<uint32_t, uint32_t>> DisplayEncoding();

}  // namespace engine
