#include "fonts/unicode_character.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "text/messages.h"

namespace hollowtype {
namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;

// What a code point is, as far as drawing and naming it goes.
enum class CharacterKind {
  kGraphic,      // a character that shows something
  kSeparator,    // a space or a line or paragraph separator: another font may have it, it shows nothing
  kNoCharacter,  // a control character, a surrogate or a code point Unicode has not assigned
};

struct CharacterRange {
  char32_t first;
  char32_t last;
  CharacterKind kind;
};

// Every range of code points that are not graphic characters, in order.
constexpr CharacterRange kNotGraphic[] = {
#include "fonts/character_kinds.inc"
};

CharacterKind KindOf(char32_t code) {
  if (code > kLastCodePoint) return CharacterKind::kNoCharacter;
  const auto after = std::upper_bound(std::begin(kNotGraphic), std::end(kNotGraphic), code,
                                      [](char32_t c, const CharacterRange& range) { return c < range.first; });
  if (after == std::begin(kNotGraphic)) return CharacterKind::kGraphic;
  const CharacterRange& range = *std::prev(after);
  return code <= range.last ? range.kind : CharacterKind::kGraphic;
}

std::string CodePointName(char32_t code) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
  return name;
}

// The UTF-8 bytes of a code point that is no surrogate and at most U+10FFFF.
std::string Utf8Of(char32_t code) {
  std::string bytes;
  if (code < 0x80) {
    bytes += static_cast<char>(code);
  } else if (code < 0x800) {
    bytes += static_cast<char>(0xC0 | (code >> 6));
    bytes += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    bytes += static_cast<char>(0xE0 | (code >> 12));
    bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    bytes += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    bytes += static_cast<char>(0xF0 | (code >> 18));
    bytes += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    bytes += static_cast<char>(0x80 | (code & 0x3F));
  }
  return bytes;
}

}  // namespace

bool MayComeFromAnotherFont(char32_t code) { return KindOf(code) != CharacterKind::kNoCharacter; }

std::string CharacterForMessage(char32_t code) {
  if (KindOf(code) != CharacterKind::kGraphic) return "(" + CodePointName(code) + ")";
  return Format(Tr("「{1}」({2})"), {Utf8Of(code), CodePointName(code)});
}

}  // namespace hollowtype
