#include "fonts/unicode_character.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "text/messages.h"
#include "unicode/code_points.h"
#include "unicode/utf8.h"

namespace hollowtype {
namespace {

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

}  // namespace

bool MayComeFromAnotherFont(char32_t code) { return KindOf(code) != CharacterKind::kNoCharacter; }

std::string CharacterForMessage(char32_t code) {
  if (KindOf(code) != CharacterKind::kGraphic) return "(" + CodePointName(code) + ")";
  return Format(Tr("「{1}」({2})"), {CodePointToUtf8(code), CodePointName(code)});
}

}  // namespace hollowtype
