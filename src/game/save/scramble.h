#pragma once
// The scrambled form of a text: its UTF-8 bytes, each XOR-ed with one fixed byte,
// written as standard Base64 (RFC 4648, '+' '/', '=' padding, no line breaks). The
// byte is part of the stored format: changing it makes every save unreadable.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

inline constexpr uint8_t kScrambleByte = 0x5C;

std::string Scramble(std::string_view text);
// Null when the text is not Base64. Bytes that do not form UTF-8 after unscrambling
// become U+FFFD; texts written by Scramble never contain such bytes.
std::optional<std::string> Unscramble(std::string_view scrambled);

}  // namespace game
