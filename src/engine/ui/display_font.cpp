#include "engine/ui/display_font.h"

#include <algorithm>
#include <array>
#include <type_traits>
#include <utility>

namespace engine {
namespace {

// Stored character -> presentation form, sorted by the stored character. Each letter's
// forms sit in a run of codes: isolated, final, medial, initial.
constexpr std::array<std::pair<uint32_t, uint32_t>, 63> kGlyphs{{
    {0x47, 0xFE8B},   // G  yeh with hamza, initial
    {0x48, 0xFE8D},   // H  alef, isolated
    {0x49, 0xFE8E},   // I  alef, final
    {0x4A, 0xFE8F},   // J  beh, isolated
    {0x4C, 0xFE92},   // L  beh, medial
    {0x4D, 0xFE91},   // M  beh, initial
    {0x51, 0xFB58},   // Q  peh, initial
    {0x53, 0xFE96},   // S  teh, final
    {0x54, 0xFE98},   // T  teh, medial
    {0x55, 0xFE97},   // U  teh, initial
    {0x5D, 0xFE9F},   // ]  jeem, initial
    {0x63, 0xFEA2},   // c  hah, final
    {0x65, 0xFEA3},   // e  hah, initial
    {0x68, 0xFEA8},   // h  khah, medial
    {0x69, 0xFEA7},   // i  khah, initial
    {0x6A, 0xFEA9},   // j  dal, isolated
    {0x6B, 0xFEAA},   // k  dal, final
    {0x6E, 0xFEAD},   // n  reh, isolated
    {0x6F, 0xFEAE},   // o  reh, final
    {0x70, 0xFEAF},   // p  zain, isolated
    {0x71, 0xFEB0},   // q  zain, final
    {0x76, 0xFEB4},   // v  seen, medial
    {0x77, 0xFEB3},   // w  seen, initial
    {0x78, 0xFEB5},   // x  sheen, isolated
    {0x7A, 0xFEB8},   // z  sheen, medial
    {0x7B, 0xFEB7},   // {  sheen, initial
    {0x7E, 0xFEBC},   // ~  sad, medial
    {0xA3, 0xFED8},   // £  qaf, medial
    {0xA6, 0xFB8F},   // ¦  keheh, final
    {0xA7, 0xFB91},   // §  keheh, medial
    {0xA8, 0xFB90},   // ¨  keheh, initial
    {0xAB, 0xFB95},   // «  gaf, medial
    {0xAC, 0xFB94},   // ¬  gaf, initial
    {0xAF, 0xFEFB},   // ¯  lam-alef, isolated
    {0xB0, 0xFEFC},   // °  lam-alef, final
    {0xB1, 0xFEE0},   // ±  lam, medial
    {0xB2, 0xFEDF},   // ²  lam, initial
    {0xB3, 0xFEE1},   // ³  meem, isolated
    {0xB5, 0xFEE4},   // µ  meem, medial
    {0xB6, 0xFEE3},   // ¶  meem, initial
    {0xB7, 0xFEE5},   // ·  noon, isolated
    {0xB8, 0xFEE6},   // ¸  noon, final
    {0xB9, 0xFEE8},   // ¹  noon, medial
    {0xBA, 0xFEE7},   // º  noon, initial
    {0xBB, 0xFEED},   // »  waw, isolated
    {0xBC, 0xFEEE},   // ¼  waw, final
    {0xBD, 0xFEE9},   // ½  heh, isolated
    {0xBE, 0xFEEA},   // ¾  heh, final
    {0xBF, 0xFEEC},   // ¿  heh, medial
    {0xC0, 0xFEEB},   // À  heh, initial
    {0xC1, 0xFBFC},   // Á  Persian yeh, isolated (no dots)
    {0xC2, 0xFBFD},   // Â  Persian yeh, final (no dots)
    {0xC3, 0xFBFF},   // Ã  Persian yeh, medial
    {0xC4, 0xFBFE},   // Ä  Persian yeh, initial
    {0xCD, 0xFECA},   // Í  ain, final
    {0xCE, 0xFED3},   // Î  feh, initial
    {0xCF, 0xFEDD},   // Ï  lam, isolated
    {0xF4, 0xFEC2},   // ô  tah, final
    {0xF5, 0xFEC4},   // õ  tah, medial
    {0xF6, 0xFEC3},   // ö  tah, initial
    {0xF8, 0xFECB},   // ø  ain, initial
    {0xFA, 0xFECE},   // ú  ghain, final
    {0x2020, 0xFEBF}, // †  dad, initial
}};

static_assert(std::is_sorted(kGlyphs.begin(), kGlyphs.end()));

}  // namespace

uint32_t DisplayGlyph(uint32_t character) {
  auto it = std::lower_bound(kGlyphs.begin(), kGlyphs.end(), std::pair<uint32_t, uint32_t>{character, 0});
  return it != kGlyphs.end() && it->first == character ? it->second : character;
}

}  // namespace engine

namespace engine {

std::span<const std::pair<uint32_t, uint32_t>> DisplayEncoding() { return kGlyphs; }

}  // namespace engine
