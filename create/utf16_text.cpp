/*
 * Converts between UTF-16 and UTF-8 one code point at a time, without failing on malformed input.
 * Each loop decodes a character, appends it in the other encoding and moves on by the units or
 * bytes it took. Lone surrogates and invalid UTF-8 bytes become U+FFFD on the way.
 */
#include "create/utf16_text.h"

#include "text/ansi_code_page.h"

namespace hollowtype {
namespace {

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Encodes whatever it is given, so callers replace surrogates first. U+00E9 takes the two-byte
// branch: 0xC0 | 3 and 0x80 | 0x29 give C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

void AppendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out.push_back(static_cast<char16_t>(c));
  } else {
    // The 20 bits left are split in halves: U+1F600 leaves 0xF600, which gives D83D and DE00.
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  }
}

// Decodes one UTF-8 sequence at text[i]; returns U+FFFD and length 1 for an invalid one.
char32_t DecodeUtf8(std::string_view text, std::size_t i, std::size_t& length) {
  length = ValidUtf8Length(text, i);
  if (length == 0) {
    // A length of 0 would keep the caller's loop on the same byte for ever; with 1 it resumes at
    // the next byte.
    length = 1;
    return 0xFFFD;
  }
  const unsigned char lead = static_cast<unsigned char>(text[i]);
  if (length == 1) return lead;
  // The mask is 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. E3 81 82 starts with 3, then becomes 0xC1
  // and finally 0x3042.
  char32_t c = lead & (0x7F >> length);  // the lead byte's own bits
  for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  return c;
}

}  // namespace

// `position` must be inside the text. A surrogate without its partner is returned as it stands,
// one unit long, and it is left to the caller to replace it.
Utf16Character CharacterAt(std::u16string_view text, std::size_t position) {
  const char32_t unit = text[position];
  if (IsHighSurrogate(unit) && position + 1 < text.size() && IsLowSurrogate(text[position + 1])) {
    return {static_cast<std::uint32_t>(0x10000 + ((unit - 0xD800) << 10) + (text[position + 1] - 0xDC00)), 2};
  }
  return {static_cast<std::uint32_t>(unit), 1};
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const Utf16Character c = CharacterAt(text, i);
    AppendUtf8(out, (c.code >= 0xD800 && c.code <= 0xDFFF) ? 0xFFFD : c.code);
    i += c.units;
  }
  return out;
}

std::string CodePointToUtf8(char32_t code) {
  std::string out;
  AppendUtf8(out, (code >= 0xD800 && code <= 0xDFFF) ? 0xFFFD : code);
  return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 1;
    AppendUtf16(out, DecodeUtf8(text, i, length));
    i += length;
  }
  return out;
}

}  // namespace hollowtype
