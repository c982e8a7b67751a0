#include "dxf/dxf_group_writer.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace hollowtype {
namespace {

// Large enough for any finite long double in fixed notation with six decimals.
constexpr std::size_t kRealBufferSize = 5000;

// round(fraction * 10^6) for 0 <= fraction < 1, computed exactly on the
// binary value and rounded half to even, as a correctly rounding printf does.
std::uint64_t MillionthsOf(long double fraction) {
  if (fraction == 0) return 0;
  int exponent = 0;
  const long double mantissa = std::frexp(fraction, &exponent);  // fraction = mantissa * 2^exponent
  const int shift = 64 - exponent;                                  // fraction = m / 2^shift
  if (shift > 100) return 0;  // below 2^-36: far under half a millionth
  const auto m = static_cast<std::uint64_t>(std::ldexp(mantissa, 64));
  const unsigned __int128 product = static_cast<unsigned __int128>(m) * 1000000u;
  std::uint64_t quotient = static_cast<std::uint64_t>(product >> shift);
  const unsigned __int128 remainder = product - (static_cast<unsigned __int128>(quotient) << shift);
  const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
  if (remainder > half || (remainder == half && (quotient & 1) != 0)) ++quotient;
  return quotient;
}

// Fixed point with six decimals for magnitudes below 2^63, by integer
// arithmetic: the usual coordinates of a drawing take this path.
std::string_view FormatModerateReal(char (&buffer)[kRealBufferSize], long double value) {
  const long double magnitude = std::fabs(value);
  std::uint64_t whole = static_cast<std::uint64_t>(magnitude);
  std::uint64_t millionths = MillionthsOf(magnitude - static_cast<long double>(whole));
  if (millionths == 1000000) ++whole, millionths = 0;
  char* at = buffer;
  if (std::signbit(value) && (whole != 0 || millionths != 0)) *at++ = '-';
  at = std::to_chars(at, buffer + kRealBufferSize, whole).ptr;
  *at++ = '.';
  for (int i = 5; i >= 0; --i, millionths /= 10) at[i] = static_cast<char>('0' + millionths % 10);
  return {buffer, static_cast<std::size_t>(at + 6 - buffer)};
}

std::string_view FormatRealInto(char (&buffer)[kRealBufferSize], long double value) {
  if (!std::isfinite(value)) {
    throw InvalidCoordinateError(
        "座標が数値になりません（無限大または非数）。文字高さ・横幅係数・傾斜角度の値を確かめてください。");
  }
  if (std::fabs(value) < 0x1p63L) return FormatModerateReal(buffer, value);
  // to_chars never consults the global locale, so the separator is always a period.
  const auto result = std::to_chars(buffer, buffer + kRealBufferSize, value, std::chars_format::fixed, 6);
  return {buffer, static_cast<std::size_t>(result.ptr - buffer)};
}

// Writes `value` right-justified in a field of `width` characters.
std::string_view RightJustified(char (&buffer)[16], int value, std::size_t width) {
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  const auto length = static_cast<std::size_t>(result.ptr - digits);
  const std::size_t pad = length < width ? width - length : 0;
  std::fill(buffer, buffer + pad, ' ');
  std::copy(digits, digits + length, buffer + pad);
  return {buffer, pad + length};
}

}  // namespace

void AppendDxfReal(std::string& out, long double value) {
  char buffer[kRealBufferSize];
  out.append(FormatRealInto(buffer, value));
}

std::string FormatDxfReal(long double value) {
  std::string text;
  AppendDxfReal(text, value);
  return text;
}

void DxfGroupWriter::Group(int code, std::string_view value) {
  char buffer[16];
  lines_.AppendPiece(RightJustified(buffer, code, 3));
  lines_.AppendPiece(value);
}

void DxfGroupWriter::Text(int code, std::string_view value) { Group(code, value); }

void DxfGroupWriter::Integer(int code, int value) {
  char buffer[16];
  Group(code, RightJustified(buffer, value, 6));
}

void DxfGroupWriter::Real(int code, long double value) {
  char buffer[kRealBufferSize];
  Group(code, FormatRealInto(buffer, value));
}

void DxfGroupWriter::ZeroReal(int code) { Group(code, "0.0"); }

}  // namespace hollowtype
