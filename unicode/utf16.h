#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace hollowtype {

// One character of a UTF-16 text: its code and how many code units it takes.
struct Utf16Character {
  std::uint32_t code = 0;
  std::size_t units = 1;
};

// The character that begins at `position`: a surrogate pair gives its real
// code point and two units; a lone surrogate stands for itself, one unit.
Utf16Character CharacterAt(std::u16string_view text, std::size_t position);

// The characters that begin before `codeUnitLimit`, as code points: a pair
// that the limit cuts is taken whole; a lone surrogate stands for itself.
std::u32string CharactersBefore(std::u16string_view text, std::size_t codeUnitLimit);

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

// UTF-8 to UTF-16; each byte that begins no valid sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);

}  // namespace hollowtype
