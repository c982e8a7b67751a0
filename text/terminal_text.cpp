#include "text/terminal_text.h"

#include <cstdio>

#include "text/messages.h"
#include "unicode/utf8.h"

namespace hollowtype {
namespace {

bool IsControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

std::string Escaped(std::string_view text, bool keepLayout) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Character character = Utf8CharacterAt(text, at);
    char escape[16];
    if (!character.valid) {
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(text[at])));
      shown += escape;
      ++at;
      continue;
    }
    const char32_t code = character.code;
    if (IsControl(code) && !(keepLayout && (code == U'\n' || code == U'\t'))) {
      std::snprintf(escape, sizeof escape, "\\U+%04X", static_cast<unsigned>(code));
      shown += escape;
    } else {
      shown.append(text, at, character.length);
    }
    at += character.length;
  }
  return shown;
}

}  // namespace

std::string TerminalSafe(std::string_view utf8) { return Escaped(utf8, false); }

std::string TerminalSafeLines(std::string_view utf8) { return Escaped(utf8, true); }

std::string TerminalSafeExcerpt(std::string_view utf8, std::size_t maxCharacters) {
  std::size_t characters = 0;
  std::size_t cut = utf8.size();
  for (std::size_t at = 0; at < utf8.size(); ++characters) {
    if (characters == maxCharacters) cut = at;
    at += Utf8CharacterAt(utf8, at).length;  // one byte for a byte that begins no character
  }
  if (cut == utf8.size()) return TerminalSafe(utf8);
  return Format(Tr("{1}… (全 {2} 文字)"), {TerminalSafe(utf8.substr(0, cut)), std::to_string(characters)});
}

}  // namespace hollowtype
