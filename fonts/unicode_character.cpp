#include "fonts/unicode_character.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <cstdio>

#include "text/messages.h"

namespace hollowtype {
namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;

std::string CodePointName(char32_t code) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
  return name;
}

std::string Utf8Of(char32_t code) {
  char bytes[U8_MAX_LENGTH];
  std::int32_t length = 0;
  U8_APPEND_UNSAFE(bytes, length, static_cast<UChar32>(code));
  return std::string(bytes, static_cast<std::size_t>(length));
}

}  // namespace

bool MayComeFromAnotherFont(char32_t code) {
  if (code > kLastCodePoint) return false;
  switch (u_charType(static_cast<UChar32>(code))) {
    case U_UNASSIGNED:
    case U_CONTROL_CHAR:
    case U_SURROGATE: return false;
    default: return true;
  }
}

std::string CharacterForMessage(char32_t code) {
  if (code > kLastCodePoint || !u_isgraph(static_cast<UChar32>(code))) return "(" + CodePointName(code) + ")";
  return Format(Tr("「{1}」({2})"), {Utf8Of(code), CodePointName(code)});
}

}  // namespace hollowtype
