#include "text/ansi_code_page.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "text/messages.h"
#include "unicode/utf8.h"

namespace hollowtype {
namespace {

// The character set the locale of the environment names, looked up without
// changing the process's own locale. The plain C/POSIX locale (no locale set,
// as under cron, systemd units and many containers) names ASCII; like current
// tools, the program takes UTF-8 there, so that Japanese text survives.
std::string LocaleCharset() {
  std::string charset;
  locale_t environment = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (environment != static_cast<locale_t>(0)) {
    const char* name = nl_langinfo_l(CODESET, environment);
    charset = name ? name : "";
    freelocale(environment);
  }
  if (charset.empty() || charset == "ANSI_X3.4-1968" || charset == "ASCII") return "UTF-8";
  return charset;
}

bool IsUtf8(const std::string& charset) { return charset == "UTF-8" || charset == "utf8" || charset == "UTF8"; }

// Converts with iconv; a sequence that cannot be converted is replaced by
// `replacement` (already in the target set) and skipped in the input.
std::string Convert(std::string_view text, const std::string& from, const std::string& to, std::string_view replacement,
                    std::size_t invalidInputStep) {
  iconv_t cd = iconv_open(to.c_str(), from.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(text);
  std::string out;
  out.resize(text.size() * 4 + 16);
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  char* dst = out.data();
  std::size_t dstLeft = out.size();
  while (inLeft > 0) {
    if (iconv(cd, &in, &inLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) {
      const std::size_t used = out.size() - dstLeft;
      out.resize(out.size() * 2);
      dst = out.data() + used;
      dstLeft = out.size() - used;
      continue;
    }
    // EILSEQ or EINVAL: the character cannot be held, or the input is cut off.
    if (dstLeft < replacement.size() + 8) {
      const std::size_t used = out.size() - dstLeft;
      out.resize(out.size() * 2);
      dst = out.data() + used;
      dstLeft = out.size() - used;
    }
    std::copy(replacement.begin(), replacement.end(), dst);
    dst += replacement.size();
    dstLeft -= replacement.size();
    std::size_t skip = invalidInputStep;
    if (invalidInputStep == 0) {  // skip one whole UTF-8 sequence
      skip = 1;
      while (skip < inLeft && IsUtf8ContinuationByte(in[skip])) ++skip;
    }
    skip = std::min(skip, inLeft);
    in += skip;
    inLeft -= skip;
  }
  iconv(cd, nullptr, nullptr, &dst, &dstLeft);
  iconv_close(cd);
  out.resize(out.size() - dstLeft);
  return out;
}

// Converts with iconv, refusing what the character set does not allow;
// returns the offset of the first byte that could not be converted, or the
// size of the text when all of it was.
std::size_t ConvertStrictly(std::string_view text, const std::string& from, std::string& out) {
  iconv_t cd = iconv_open("UTF-8", from.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return 0;
  out.assign(text.size() * 4 + 16, '\0');
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  char* dst = out.data();
  std::size_t dstLeft = out.size();
  const bool done = iconv(cd, &in, &inLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1) &&
                    iconv(cd, nullptr, nullptr, &dst, &dstLeft) != static_cast<std::size_t>(-1);
  iconv_close(cd);
  out.resize(out.size() - dstLeft);
  return done ? text.size() : text.size() - inLeft;
}

}  // namespace

std::string AsciiUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

bool IsAscii(std::string_view text) {
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {  // eight bytes at a time: any high bit set?
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    if ((word & 0x8080808080808080ull) != 0) return false;
  }
  for (; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
  }
  return true;
}

std::string AnsiCodePageName() { return LocaleCharset(); }

std::string Utf8ToAnsi(std::string_view utf8) {
  // ASCII text reads the same in every code page this program meets; a DXF
  // file is ASCII but for a layer name, so this is the usual path.
  if (IsAscii(utf8)) return std::string(utf8);
  const std::string charset = LocaleCharset();
  if (IsUtf8(charset)) return Convert(utf8, "UTF-8", "UTF-8", "?", 0);
  return Convert(utf8, "UTF-8", charset, "?", 0);
}

std::string DecodeLocaleText(std::string_view bytes) {
  const std::string charset = LocaleCharset();
  std::size_t invalid = 0;
  std::string utf8;
  if (IsAscii(bytes)) return std::string(bytes);
  if (IsUtf8(charset)) {
    invalid = InvalidUtf8Offset(bytes);
    utf8 = bytes;
  } else {
    invalid = ConvertStrictly(bytes, charset, utf8);
  }
  if (invalid < bytes.size()) {
    throw TextEncodingError(Format(Tr("{1} バイト目 (0 から数えて) 以降が文字コード {2} として読めません。"),
                                   {std::to_string(invalid), charset}));
  }
  return utf8;
}

std::string AnsiToUtf8(std::string_view ansi) {
  const std::string charset = LocaleCharset();
  return Convert(ansi, charset, "UTF-8", "\xEF\xBF\xBD", 1);
}

}  // namespace hollowtype
