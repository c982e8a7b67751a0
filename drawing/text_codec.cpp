#include "drawing/text_codec.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "drawing/drawing_errors.h"
#include "drawing/dxf_groups.h"
#include "text/messages.h"
#include "unicode/utf8.h"

namespace hollowtype {
namespace {

bool IsUtf8Name(std::string_view name) {
  return name == "UTF-8" || name == "UTF8" || name == "utf-8" || name == "utf8";
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool IsUnicodeEscape(std::string_view text, std::size_t at) {
  return text.compare(at, 3, "\\U+") == 0 && at + 7 <= text.size() && IsHex(text[at + 3]) && IsHex(text[at + 4]) &&
         IsHex(text[at + 5]) && IsHex(text[at + 6]);
}

// The character a caret escape stands for: ^@ … ^_ the control characters
// 0 to 31, "^ " the caret itself; nullopt when `c` makes no escape.
std::optional<char> CaretEscaped(char c) {
  if (c >= '@' && c <= '_') return static_cast<char>(c - '@');
  if (c == ' ') return '^';
  return std::nullopt;
}

// Whether a caret written before `next` would read as an escape: before a
// character that makes one, and before a control character, which is written
// as an escape of its own ("^" and "^A" would read as "^^", then "A").
bool StartsCaretEscape(char next) { return CaretEscaped(next) || static_cast<unsigned char>(next) < 0x20; }

// Valid UTF-8 passed through; an invalid byte becomes U+FFFD, or ends the
// conversion (nullopt) when `strict`.
std::optional<std::string> ValidUtf8(std::string_view bytes, bool strict) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const Utf8Character character = Utf8CharacterAt(bytes, i);
    if (character.valid) {
      out.append(bytes.substr(i, character.length));
      i += character.length;
    } else if (strict) {
      return std::nullopt;
    } else {
      out += kReplacement;
      ++i;
    }
  }
  return out;
}

std::string UnicodeEscape(std::uint32_t code) {
  char escape[16];
  std::snprintf(escape, sizeof escape, "\\U+%04X", static_cast<unsigned>(code));
  return escape;
}

bool IsControl(std::uint32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

class Iconv {
 public:
  Iconv(const std::string& to, const std::string& from) : cd_(iconv_open(to.c_str(), from.c_str())) {}
  ~Iconv() {
    if (Ok()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool Ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts all of `in`, appending to `out`. A byte that cannot be
  // converted ends the conversion (false) when `replacement` is null, else it
  // becomes the replacement and the conversion goes on after it.
  bool Convert(std::string_view in, std::string& out, const std::string_view* replacement = nullptr) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* source = const_cast<char*>(in.data());
    std::size_t sourceLeft = in.size();
    char buffer[256];
    while (sourceLeft > 0) {
      char* target = buffer;
      std::size_t targetLeft = sizeof buffer;
      const std::size_t result = iconv(cd_, &source, &sourceLeft, &target, &targetLeft);
      out.append(buffer, sizeof buffer - targetLeft);
      if (result != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
      if (!replacement) return false;
      out.append(*replacement);
      ++source;
      --sourceLeft;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    return true;
  }

 private:
  iconv_t cd_;
};

// The character set a \M+ escape's digit names: the double-byte code pages
// of CAD programs (1 Japanese, 2 Traditional Chinese, 3 Korean Wansung,
// 4 Korean Johab, 5 Simplified Chinese); "" for another digit.
std::string_view MultibyteEscapeCharset(char digit) {
  switch (digit) {
    case '1': return "CP932";
    case '2': return "BIG5";
    case '3': return "UHC";
    case '4': return "JOHAB";
    case '5': return "GBK";
    default: return "";
  }
}

// \M+nXXXX: the character of code XXXX (hexadecimal, two bytes) in the
// double-byte code page n.
bool IsMultibyteEscape(std::string_view text, std::size_t at) {
  return text.compare(at, 3, "\\M+") == 0 && at + 8 <= text.size() && !MultibyteEscapeCharset(text[at + 3]).empty() &&
         IsHex(text[at + 4]) && IsHex(text[at + 5]) && IsHex(text[at + 6]) && IsHex(text[at + 7]);
}

// Whether an escape starts at `at`, as ExpandEscapes reads them.
bool IsBackslashEscape(std::string_view text, std::size_t at) {
  return IsUnicodeEscape(text, at) || IsMultibyteEscape(text, at);
}

// Whether `utf8` holds exactly one valid character.
bool IsOneCharacter(std::string_view utf8) {
  const Utf8Character character = Utf8CharacterAt(utf8, 0);
  return character.valid && character.length == utf8.size();
}

// The character (UTF-8) of the \M+ escape at `at`; nullopt when none starts
// there or its code page holds no single character of that code.
std::optional<std::string> MultibyteEscaped(std::string_view text, std::size_t at) {
  if (!IsMultibyteEscape(text, at)) return std::nullopt;
  const auto code = static_cast<unsigned>(std::stoul(std::string(text.substr(at + 4, 4)), nullptr, 16));
  const char bytes[] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
  std::string utf8;
  Iconv toUtf8("UTF-8", std::string(MultibyteEscapeCharset(text[at + 3])));
  if (!toUtf8.Ok() || !toUtf8.Convert(std::string_view(bytes, 2), utf8) || !IsOneCharacter(utf8)) {
    return std::nullopt;
  }
  return utf8;
}

// Replaces the escapes of UTF-8 text by their characters: \U+XXXX (four
// hexadecimal digits), \M+nXXXX (a character of a double-byte code page, as
// drawings of Asian CAD programs hold them; left as it stands when that code
// page has no such character), and with `carets` the caret escapes.
std::string ExpandEscapes(std::string text, bool carets) {
  if (text.find('\\') == std::string::npos && (!carets || text.find('^') == std::string::npos)) return text;
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsUnicodeEscape(text, i)) {
      const auto code = static_cast<std::uint32_t>(std::stoul(text.substr(i + 3, 4), nullptr, 16));
      AppendUtf8(out, code);  // a surrogate, no character of its own, as U+FFFD
      i += 6;
    } else if (const std::optional<std::string> character = MultibyteEscaped(text, i)) {
      out += *character;
      i += 7;
    } else if (carets && text[i] == '^' && i + 1 < text.size() && CaretEscaped(text[i + 1])) {
      out += *CaretEscaped(text[i + 1]);
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::string CharsetOfCodePage(std::string_view codePage) {
  std::string name(TrimBlanks(codePage));
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (IsUtf8Name(name)) return "UTF-8";
  std::string number;
  if (name.rfind("ANSI_", 0) == 0) number = name.substr(5);
  if (name.rfind("DOS", 0) == 0) number = name.substr(3);
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return "";
  std::string charset = "CP" + number;
  if (number == "936") charset = "GBK";
  if (number == "949") charset = "UHC";
  if (number == "950") charset = "BIG5";
  return Iconv("UTF-8", charset).Ok() ? charset : "";
}

TextCodec::TextCodec(std::string charset, bool carets)
    : charset_(std::move(charset)), utf8_(IsUtf8Name(charset_)), carets_(carets) {
  if (!utf8_ && !Iconv("UTF-8", charset_).Ok()) {
    charset_ = "UTF-8";
    utf8_ = true;
  }
}

TextCodec TextCodec::ForDrawing(std::string_view version, std::string_view codePage, bool utf8Mark, bool allUtf8,
                                const UserCharset& user) {
  // R12 and the releases before it keep control characters as carets.
  const bool carets = version <= "AC1009";
  if (utf8Mark || version >= "AC1021") return TextCodec("UTF-8", carets);
  if (user.overrides && !user.charset.empty()) return TextCodec(user.charset, carets);
  const std::string named = CharsetOfCodePage(codePage);
  if (!named.empty()) return TextCodec(named, carets);
  if (allUtf8) return TextCodec("UTF-8", carets);
  if (!user.charset.empty()) return TextCodec(user.charset, carets);
  TextCodec guess("CP1252", carets);
  guess.guessed_ = true;
  return guess;
}

std::optional<std::string> TextCodec::ToUtf8(std::string_view bytes, bool strict) const {
  if (utf8_) return ValidUtf8(bytes, strict);
  std::string utf8;
  const std::string_view replacement = kReplacement;
  if (!Iconv("UTF-8", charset_).Convert(bytes, utf8, strict ? nullptr : &replacement)) return std::nullopt;
  return utf8;
}

std::string TextCodec::Decode(std::string_view bytes) const { return ExpandEscapes(*ToUtf8(bytes, false), carets_); }

std::optional<std::string> TextCodec::TryDecode(std::string_view bytes) const {
  std::optional<std::string> utf8 = ToUtf8(bytes, true);
  if (!utf8) return std::nullopt;
  return ExpandEscapes(std::move(*utf8), carets_);
}

std::string TextCodec::Encode(std::string_view utf8) const {
  std::string out;
  out.reserve(utf8.size());
  std::optional<Iconv> convert;
  if (!utf8_) convert.emplace(charset_, "UTF-8");
  for (std::size_t i = 0; i < utf8.size();) {
    const Utf8Character character = Utf8CharacterAt(utf8, i);
    if (!character.valid) {
      throw DrawingEditError(
          Format(Tr("UTF-8 でない文字列は図面に書き込めません ({1} バイト目)"), {std::to_string(i)}));
    }
    const std::string_view sequence = utf8.substr(i, character.length);
    const char32_t code = character.code;
    i += character.length;
    if (IsControl(code)) {
      if (carets_ && code < 0x20) {
        out += '^';
        out += static_cast<char>(code + '@');
      } else {
        out += UnicodeEscape(code);
      }
    } else if (code == '\\' && IsBackslashEscape(utf8, i - 1)) {
      out += UnicodeEscape(code);  // a backslash that would start an escape
    } else if (code == '^' && carets_ && i < utf8.size() && StartsCaretEscape(utf8[i])) {
      out += "^ ";  // a caret that would start an escape
    } else if (code < 0x80 || utf8_) {
      out += sequence;
    } else if (!convert->Convert(sequence, out)) {
      if (code > 0xFFFF) {
        throw DrawingEditError(
            Format(Tr("文字 U+{1} は図面の文字コード ({2}) では書けません (\\U+ の形は 4 桁までです)。"
                      "R2007 以降の図面なら書けます。"),
                   {UnicodeEscape(code).substr(3), charset_}));
      }
      out += UnicodeEscape(code);
    }
  }
  return out;
}

std::string TextCodec::WithEscapedControls(std::string_view bytes) const {
  const bool holdsControl =
      std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
  if (!holdsControl) return std::string(bytes);
  return Encode(TryDecode(bytes).value_or(Decode(bytes)));
}

}  // namespace hollowtype
