#include "create/number_parsing.h"

#include <charconv>
#include <cmath>

#include "text/messages.h"
#include "unicode/utf16.h"

namespace hollowtype {
namespace {

// The box text as ASCII with the surrounding blanks removed; empty when it
// holds anything a number cannot.
std::string AsciiCore(std::u16string_view text) {
  std::size_t first = 0, last = text.size();
  while (first < last && text[first] == u' ') ++first;
  while (last > first && text[last - 1] == u' ') --last;
  std::string ascii;
  for (std::size_t i = first; i < last; ++i) {
    if (text[i] >= 0x80) return {};
    ascii.push_back(static_cast<char>(text[i]));
  }
  return ascii;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// sign? digits* ('.' digits*)? with at least one digit, then (e|E sign? digits+)?
bool IsRealSyntax(std::string_view s) {
  std::size_t i = 0, digits = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == s.size();
}

// `pattern` has the box's label as {1} and its text as {2}.
[[noreturn]] void ThrowInvalid(std::u16string_view text, std::string_view label, const char* pattern) {
  const std::string name(label);
  throw InvalidNumberError(Format(Tr(pattern), {Tr(name.c_str()), Utf16ToUtf8(text)}));
}

}  // namespace

double ParseBoxReal(std::u16string_view text, std::string_view label) {
  std::string s = AsciiCore(text);
  if (!IsRealSyntax(s)) ThrowInvalid(text, label, TrMark("「{1}」の値「{2}」は数値ではありません。"));
  if (s.front() == '+') s.erase(0, 1);  // from_chars takes no plus sign
  double value = 0;
  const auto result = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  if (result.ec != std::errc() || result.ptr != s.data() + s.size() || !std::isfinite(value)) {
    ThrowInvalid(text, label, TrMark("「{1}」の値「{2}」は扱える範囲の数値ではありません。"));
  }
  return value;
}

std::int32_t ParseBoxInteger(std::u16string_view text, std::string_view label) {
  std::string s = AsciiCore(text);
  std::size_t digitsFrom = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
  if (s.size() == digitsFrom) ThrowInvalid(text, label, TrMark("「{1}」の値「{2}」は整数ではありません。"));
  for (std::size_t i = digitsFrom; i < s.size(); ++i) {
    if (!IsDigit(s[i])) ThrowInvalid(text, label, TrMark("「{1}」の値「{2}」は整数ではありません。"));
  }
  if (s.front() == '+') s.erase(0, 1);
  std::int32_t value = 0;
  const auto result = std::from_chars(s.data(), s.data() + s.size(), value);
  if (result.ec != std::errc() || result.ptr != s.data() + s.size()) {
    ThrowInvalid(text, label, TrMark("「{1}」の値「{2}」は扱える範囲の整数ではありません。"));
  }
  return value;
}

}  // namespace hollowtype
