/*
 * Converts text to its scrambled form and back. Scramble packs three XOR-ed bytes into four
 * alphabet characters; Unscramble looks the characters up in kDecode, undoes the XOR and passes
 * the result through RepairUtf8 if it holds a byte outside ASCII.
 */
#include "game/save/scramble.h"

#include <array>

namespace game {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverts kAlphabet at compile time: '+' maps to 62, while a byte outside the alphabet, '='
// included, stays -1.
constexpr std::array<int8_t, 256> MakeDecodeTable() {
  std::array<int8_t, 256> table{};
  for (auto& v : table) v = -1;
  for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
  return table;
}
constexpr auto kDecode = MakeDecodeTable();

// Length of the UTF-8 sequence starting at s[i], or 0 when it is not valid UTF-8.
std::size_t Utf8SequenceLength(const std::string& s, std::size_t i) {
  auto byte = [&](std::size_t k) { return static_cast<uint8_t>(s[k]); };
  uint8_t b = byte(i);
  std::size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || i + len > s.size()) return 0;
  for (std::size_t k = 1; k < len; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  if (len == 2 && b < 0xC2) return 0;                                   // overlong
  if (len == 3) {
    // The third byte's six bits are left out because they cannot carry the value across these
    // limits: ED A0 already gives 0xD800, a surrogate.
    uint32_t cp = ((b & 0x0Fu) << 12) | ((byte(i + 1) & 0x3Fu) << 6);
    if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;         // overlong, surrogate
  }
  if (len == 4) {
    uint32_t cp = ((b & 0x07u) << 18) | ((byte(i + 1) & 0x3Fu) << 12);
    if (cp < 0x10000 || cp > 0x10FFFF) return 0;
  }
  return len;
}

std::string RepairUtf8(std::string bytes) {
  std::size_t i = 0;
  for (; i < bytes.size(); ++i) {
    std::size_t len = Utf8SequenceLength(bytes, i);
    if (len == 0) break;
    // The loop's own ++i supplies the last step of the sequence.
    i += len - 1;
  }
  if (i == bytes.size()) return bytes;  // the usual case: nothing to mend
  std::string out = bytes.substr(0, i);
  while (i < bytes.size()) {
    std::size_t len = Utf8SequenceLength(bytes, i);
    if (len == 0) {
      out += "\xEF\xBF\xBD";
      // Only one byte is skipped, so a valid sequence right after a bad byte survives.
      ++i;
    } else {
      out.append(bytes, i, len);
      i += len;
    }
  }
  return out;
}

}  // namespace

std::string Scramble(std::string_view text) {
  // Short texts are scrambled every frame by several screens: write in place.
  std::string out((text.size() + 2) / 3 * 4, '=');
  char* o = out.data();
  // The cast through uint8_t keeps bytes from 0x80 up from sign-extending into the neighbouring
  // bits.
  auto at = [&](std::size_t k) { return static_cast<uint32_t>(static_cast<uint8_t>(text[k]) ^ kScrambleByte); };
  std::size_t i = 0;
  for (; i + 3 <= text.size(); i += 3, o += 4) {
    uint32_t v = (at(i) << 16) | (at(i + 1) << 8) | at(i + 2);
    o[0] = kAlphabet[(v >> 18) & 63];
    o[1] = kAlphabet[(v >> 12) & 63];
    o[2] = kAlphabet[(v >> 6) & 63];
    o[3] = kAlphabet[v & 63];
  }
  std::size_t rest = text.size() - i;
  // The '=' characters filled in beforehand remain as padding: "A" becomes 0x41 ^ 0x5C = 0x1D,
  // giving indices 7 and 16, so "HQ==".
  if (rest > 0) {
    uint32_t v = at(i) << 16;
    if (rest == 2) v |= at(i + 1) << 8;
    o[0] = kAlphabet[(v >> 18) & 63];
    o[1] = kAlphabet[(v >> 12) & 63];
    if (rest == 2) o[2] = kAlphabet[(v >> 6) & 63];
  }
  return out;
}

std::optional<std::string> Unscramble(std::string_view s) {
  if (s.size() % 4 != 0) return std::nullopt;
  if (s.empty()) return std::string();
  // The text holds at least four characters here, so indexing from its end is in range.
  int pad = (s.back() == '=') + (s[s.size() - 2] == '=');
  if (pad == 1 && s[s.size() - 2] == '=') return std::nullopt;  // "x=y=" is not padding
  std::string bytes(s.size() / 4 * 3 - static_cast<std::size_t>(pad), '\0');
  char* out = bytes.data();
  const std::size_t groups = s.size() / 4;
  bool ascii = true;
  for (std::size_t g = 0; g < groups; ++g) {
    const char* in = s.data() + g * 4;
    // Padding counts only in the last group; an '=' anywhere else looks up as -1 and rejects the
    // text. Two pads leave two usable characters and one byte, so "HQ==" gives back "A".
    int usable = g + 1 == groups ? 4 - pad : 4;
    uint32_t bits = 0;
    for (int k = 0; k < 4; ++k) {
      int v = k < usable ? kDecode[static_cast<uint8_t>(in[k])] : 0;
      if (v < 0) return std::nullopt;
      bits = (bits << 6) | static_cast<uint32_t>(v);
    }
    int produced = usable - 1;
    for (int k = 0; k < produced; ++k) {
      auto b = static_cast<uint8_t>(((bits >> (16 - 8 * k)) & 0xFF) ^ kScrambleByte);
      ascii &= b < 0x80;
      *out++ = static_cast<char>(b);
    }
  }
  // Pure ASCII is valid UTF-8 already and skips the repair scan.
  if (ascii) return bytes;
  return RepairUtf8(std::move(bytes));
}

}  // namespace game
