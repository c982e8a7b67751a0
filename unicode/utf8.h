#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace hollowtype {

// One character read from UTF-8: its code point and the bytes it takes.
// Where no valid sequence begins (a continuation byte, a byte that leads no
// sequence, an overlong form, a surrogate, a code beyond U+10FFFF, a
// sequence cut short) `valid` is false, the code U+FFFD and the length 1:
// a reader that replaces what it cannot read takes the code and moves on by
// the one byte, a reader that refuses names the offset, a reader that passes
// bytes through looks at `valid`. Each reader keeps its own rule.
struct Utf8Character {
  char32_t code = 0;
  std::size_t length = 1;
  bool valid = false;
};

// The character whose sequence begins at byte `at` of `text` (invalid when
// `at` is at or past the end).
Utf8Character Utf8CharacterAt(std::string_view text, std::size_t at);

// Whether `byte` continues a sequence (10xxxxxx) rather than beginning one:
// how a reader finds where a character it cannot take ends, or where the last
// one begins.
bool IsUtf8ContinuationByte(char byte);

// The offset of the first byte of `text` that begins no valid UTF-8
// sequence; the size of the text when all of it is valid.
std::size_t InvalidUtf8Offset(std::string_view text);

// Appends the UTF-8 bytes of `code`; a surrogate or a code beyond U+10FFFF,
// which UTF-8 cannot hold, is written as U+FFFD.
void AppendUtf8(std::string& out, char32_t code);

// The UTF-8 bytes of `code`, as AppendUtf8 writes them.
std::string CodePointToUtf8(char32_t code);

}  // namespace hollowtype
