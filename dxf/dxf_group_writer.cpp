#include "dxf/dxf_group_writer.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace hollowtype {
namespace {

static_assert(LDBL_MANT_DIG == 64, "the real format reads the x87 extended format");

// Large enough for any finite long double in fixed notation with six decimals.
constexpr std::size_t kRealBufferSize = 5000;

// round(bits / 2^shift * 10^6) for bits < 2^shift: the millionths of a binary
// fraction, computed exactly and rounded half to even, as a correctly
// rounding printf rounds.
std::uint64_t Millionths(std::uint64_t bits, int shift) {
  if (bits == 0 || shift > 86) return 0;  // the fraction is below 2^-22: under half a millionth
  const unsigned __int128 product = static_cast<unsigned __int128>(bits) * 1000000u;
  std::uint64_t quotient = static_cast<std::uint64_t>(product >> shift);
  const unsigned __int128 remainder = product - (static_cast<unsigned __int128>(quotient) << shift);
  const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
  if (remainder > half || (remainder == half && (quotient & 1) != 0)) ++quotient;
  return quotient;
}

// "00" to "99".
struct DigitPairTable {
  char pairs[100][2];
  constexpr DigitPairTable() : pairs() {
    for (int i = 0; i < 100; ++i) {
      pairs[i][0] = static_cast<char>('0' + i / 10);
      pairs[i][1] = static_cast<char>('0' + i % 10);
    }
  }
};
constexpr DigitPairTable kDigitPairs;

// The parts of an x87 extended value: value = significand * 2^(exponent - 16383 - 63).
struct ExtendedBits {
  std::uint64_t significand;
  int exponent;  // biased; 0x7FFF for infinities and NaNs
  bool negative;
};

ExtendedBits BitsOf(long double value) {
  unsigned char raw[sizeof(long double)];
  std::memcpy(raw, &value, sizeof value);
  ExtendedBits bits;
  std::uint16_t signAndExponent;
  std::memcpy(&bits.significand, raw, 8);
  std::memcpy(&signAndExponent, raw + 8, 2);
  bits.exponent = signAndExponent & 0x7FFF;
  bits.negative = (signAndExponent & 0x8000) != 0;
  return bits;
}

constexpr int kExponentBias = 16383;

// Fixed point with six decimals for magnitudes below 2^63, by integer
// arithmetic on the bits.
char* WriteModerateReal(char* at, const ExtendedBits& bits) {
  const int fractionBits = 63 - (bits.exponent - kExponentBias);  // >= 1 below 2^63
  std::uint64_t whole = 0;
  std::uint64_t millionths = 0;
  if (fractionBits >= 64) {
    millionths = Millionths(bits.significand, fractionBits);
  } else {
    whole = bits.significand >> fractionBits;
    millionths = Millionths(bits.significand & ((std::uint64_t{1} << fractionBits) - 1), fractionBits);
  }
  if (millionths == 1000000) ++whole, millionths = 0;
  if (bits.negative && (whole != 0 || millionths != 0)) *at++ = '-';
  at = std::to_chars(at, at + 24, whole).ptr;
  *at++ = '.';
  const auto m = static_cast<std::uint32_t>(millionths);
  std::memcpy(at, kDigitPairs.pairs[m / 10000], 2);
  std::memcpy(at + 2, kDigitPairs.pairs[m / 100 % 100], 2);
  std::memcpy(at + 4, kDigitPairs.pairs[m % 100], 2);
  return at + 6;
}

// Writes the real at `at` (room for kRealBufferSize bytes); returns its end.
char* WriteReal(char* at, long double value) {
  const ExtendedBits bits = BitsOf(value);
  if (bits.exponent == 0x7FFF) {
    throw InvalidCoordinateError(
        "座標が数値になりません（無限大または非数）。文字高さ・横幅係数・傾斜角度の値を確かめてください。");
  }
  if (bits.exponent < kExponentBias + 63) return WriteModerateReal(at, bits);
  // Huge values: to_chars never consults the global locale, so the separator is a period.
  return std::to_chars(at, at + kRealBufferSize, value, std::chars_format::fixed, 6).ptr;
}

// "  0\r\n" ... " 99\r\n": the code lines of the codes this writer uses.
struct CodeLineTable {
  char lines[100][5];
  constexpr CodeLineTable() : lines() {
    for (int code = 0; code < 100; ++code) {
      lines[code][0] = ' ';
      lines[code][1] = code < 10 ? ' ' : static_cast<char>('0' + code / 10);
      lines[code][2] = static_cast<char>('0' + code % 10);
      lines[code][3] = '\r';
      lines[code][4] = '\n';
    }
  }
};
constexpr CodeLineTable kCodeLines;

}  // namespace

void AppendDxfReal(std::string& out, long double value) {
  char buffer[kRealBufferSize];
  out.append(buffer, WriteReal(buffer, value));
}

std::string FormatDxfReal(long double value) {
  std::string text;
  AppendDxfReal(text, value);
  return text;
}

char* DxfGroupWriter::Room(std::size_t bytes) {
  if (used_ + bytes > sizeof buffer_) Flush();
  return buffer_ + used_;
}

void DxfGroupWriter::Flush() {
  lines_.AppendLines(std::string_view(buffer_, used_));
  used_ = 0;
}

// The code line: the code right-justified in three columns, then CR LF.
char* DxfGroupWriter::PutCode(char* at, int code) {
  if (code >= 0 && code < 100) {
    std::memcpy(at, kCodeLines.lines[code], 5);
    return at + 5;
  }
  char digits[12];
  const auto length = static_cast<std::size_t>(std::to_chars(digits, digits + 12, code).ptr - digits);
  for (std::size_t pad = length; pad < 3; ++pad) *at++ = ' ';
  std::memcpy(at, digits, length);
  std::memcpy(at + length, "\r\n", 2);
  return at + length + 2;
}

void DxfGroupWriter::Text(int code, std::string_view value) {
  constexpr std::size_t kCodeLine = 16;
  if (value.size() + kCodeLine + 2 > sizeof buffer_) {  // a value longer than the buffer goes straight through
    char* at = Room(kCodeLine);
    used_ = static_cast<std::size_t>(PutCode(at, code) - buffer_);
    Flush();
    lines_.AppendPiece(value);
    return;
  }
  char* at = PutCode(Room(value.size() + kCodeLine + 2), code);
  std::memcpy(at, value.data(), value.size());
  std::memcpy(at + value.size(), "\r\n", 2);
  used_ = static_cast<std::size_t>(at + value.size() + 2 - buffer_);
}

void DxfGroupWriter::Integer(int code, int value) {
  char digits[12];
  const auto length = static_cast<std::size_t>(std::to_chars(digits, digits + 12, value).ptr - digits);
  char field[16];
  const std::size_t pad = length < 6 ? 6 - length : 0;
  std::memset(field, ' ', pad);
  std::memcpy(field + pad, digits, length);
  Text(code, std::string_view(field, pad + length));
}

void DxfGroupWriter::Real(int code, long double value) {
  char* at = PutCode(Room(16 + kRealBufferSize + 2), code);
  at = WriteReal(at, value);
  std::memcpy(at, "\r\n", 2);
  used_ = static_cast<std::size_t>(at + 2 - buffer_);
}

void DxfGroupWriter::ZeroReal(int code) { Text(code, "0.0"); }

}  // namespace hollowtype
