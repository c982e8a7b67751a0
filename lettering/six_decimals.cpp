#include "lettering/six_decimals.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "text/messages.h"

namespace hollowtype {
namespace {

static_assert(LDBL_MANT_DIG == 64, "the real format reads the x87 extended format");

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

}  // namespace

InvalidCoordinateError NotANumberCoordinateError() {
  return InvalidCoordinateError(
      Tr("座標が数値になりません（無限大または非数）。文字高さ・横幅係数・傾斜角度の値を確かめてください。"));
}

char* WriteSixDecimals(char* at, long double value) {
  const ExtendedBits bits = BitsOf(value);
  if (bits.exponent == 0x7FFF) throw NotANumberCoordinateError();
  if (bits.exponent < kExponentBias + 63) return WriteModerateReal(at, bits);
  // Huge values: to_chars never consults the global locale, so the separator is a period.
  return std::to_chars(at, at + kSixDecimalsRoom, value, std::chars_format::fixed, 6).ptr;
}

void AppendSixDecimals(std::string& out, long double value) {
  char buffer[kSixDecimalsRoom];
  out.append(buffer, WriteSixDecimals(buffer, value));
}

// Two values that round to the same millionth lie within a millionth of each
// other, so only close values need writing out to be compared.
bool SameInSixDecimals(long double a, long double b) {
  if (a == b) return true;
  if (!(std::fabs(a - b) <= 1.01e-6L)) return false;
  char first[kSixDecimalsRoom];
  char second[kSixDecimalsRoom];
  const std::string_view written(first, WriteSixDecimals(first, a));
  return written == std::string_view(second, WriteSixDecimals(second, b));
}

}  // namespace hollowtype
