#include "unicode/utf16.h"

#include "unicode/code_points.h"
#include "unicode/utf8.h"

namespace hollowtype {
namespace {

constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastHighSurrogate = kFirstLowSurrogate - 1;

bool IsHighSurrogate(char32_t unit) { return unit >= kFirstHighSurrogate && unit <= kLastHighSurrogate; }
bool IsLowSurrogate(char32_t unit) { return unit >= kFirstLowSurrogate && unit <= kLastSurrogate; }

void AppendUtf16(std::u16string& out, char32_t code) {
  if (code < kFirstSupplementary) {
    out.push_back(static_cast<char16_t>(code));
    return;
  }
  code -= kFirstSupplementary;
  out.push_back(static_cast<char16_t>(kFirstHighSurrogate + (code >> 10)));
  out.push_back(static_cast<char16_t>(kFirstLowSurrogate + (code & 0x3FF)));
}

}  // namespace

Utf16Character CharacterAt(std::u16string_view text, std::size_t position) {
  const char32_t unit = text[position];
  if (IsHighSurrogate(unit) && position + 1 < text.size() && IsLowSurrogate(text[position + 1])) {
    const char32_t low = text[position + 1];
    return {kFirstSupplementary + ((unit - kFirstHighSurrogate) << 10) + (low - kFirstLowSurrogate), 2};
  }
  return {unit, 1};
}

std::u32string CharactersBefore(std::u16string_view text, std::size_t codeUnitLimit) {
  std::u32string characters;
  for (std::size_t position = 0; position < text.size() && position < codeUnitLimit;) {
    const Utf16Character character = CharacterAt(text, position);
    characters.push_back(character.code);
    position += character.units;
  }
  return characters;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const Utf16Character character = CharacterAt(text, i);
    AppendUtf8(out, character.code);  // a lone surrogate is written as U+FFFD
    i += character.units;
  }
  return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Character character = Utf8CharacterAt(text, at);
    AppendUtf16(out, character.code);  // U+FFFD for a byte that begins no character
    at += character.length;
  }
  return out;
}

}  // namespace hollowtype
