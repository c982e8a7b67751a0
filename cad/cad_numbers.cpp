#include "cad/cad_numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace hollowtype {
namespace {

// A number's exact decimal value: its significant digits, without leading or
// trailing zeros, and how many of them stand before the decimal point
// (negative when zeros follow the point first). Zero has no digits. The value
// is digits × 10^(point − digits.size()).
struct DecimalDigits {
  bool negative = false;
  std::string digits;
  int point = 0;
};

void TrimTrailingZeros(std::string& digits) {
  const std::size_t last = digits.find_last_not_of('0');
  digits.erase(last == std::string::npos ? 0 : last + 1);
}

DecimalDigits ExactDigits(long double value) {
  DecimalDigits d;
  d.negative = std::signbit(value);
  const long double magnitude = std::fabs(value);
  if (magnitude == 0) return d;
  // The lowest bit of the significand weighs 2^(exponent − digits); a binary
  // fraction of n places has exactly n decimal places, which to_chars writes
  // out exactly, with a period whatever the locale.
  int exponent = 0;
  std::frexp(magnitude, &exponent);
  const int places = std::max(0, std::numeric_limits<long double>::digits - exponent);
  std::string text(static_cast<std::size_t>(places + std::numeric_limits<long double>::max_exponent10 + 3), '\0');
  const std::to_chars_result written =
      std::to_chars(text.data(), text.data() + text.size(), magnitude, std::chars_format::fixed, places);
  text.resize(static_cast<std::size_t>(written.ptr - text.data()));
  const std::size_t dot = std::min(text.find('.'), text.size());
  d.digits = text.substr(0, dot) + (dot < text.size() ? text.substr(dot + 1) : "");
  const std::size_t leadingZeros = d.digits.find_first_not_of('0');
  d.digits.erase(0, leadingZeros);
  d.point = static_cast<int>(dot) - static_cast<int>(leadingZeros);
  TrimTrailingZeros(d.digits);
  return d;
}

// Keeps the first `keep` digits, rounding by the next one: half a unit of the
// last kept place or more goes away from zero.
void RoundToDigits(DecimalDigits& d, int keep) {
  if (keep >= static_cast<int>(d.digits.size())) return;
  if (keep < 0) {
    d.digits.clear();  // below half a unit of the last kept place
    return;
  }
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    int i = keep - 1;
    for (; i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9'; --i) d.digits[static_cast<std::size_t>(i)] = '0';
    if (i >= 0) {
      ++d.digits[static_cast<std::size_t>(i)];
    } else {
      d.digits.insert(0, "1");
      ++d.point;
    }
  }
  TrimTrailingZeros(d.digits);
}

// The digit at place `index` (0 is the first significant digit), 0 beyond them.
char DigitAt(const DecimalDigits& d, int index) {
  return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(index)] : '0';
}

std::string WholePart(const DecimalDigits& d) {
  if (d.point <= 0) return "0";
  std::string whole;
  for (int i = 0; i < d.point; ++i) whole += DigitAt(d, i);
  return whole;
}

std::string NonFiniteText(long double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

}  // namespace

std::string GeneralNumberText(long double value) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  DecimalDigits d = ExactDigits(value);
  RoundToDigits(d, 15);
  if (d.digits.empty()) return "0";
  std::string text = d.negative ? "-" : "";
  const int exponent = d.point - 1;
  if (exponent >= -4 && exponent <= 14) {
    text += WholePart(d);
    if (d.point < static_cast<int>(d.digits.size())) {
      text += '.';
      for (int i = d.point; i < static_cast<int>(d.digits.size()); ++i) text += DigitAt(d, i);
    }
  } else {
    text += d.digits.substr(0, 1);
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    text += "E" + std::to_string(exponent);
  }
  return text;
}

std::string FixedNumberText(long double value, int decimals) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  DecimalDigits d = ExactDigits(value);
  RoundToDigits(d, d.point + decimals);
  std::string text = (d.negative ? "-" : "") + WholePart(d);
  if (decimals > 0) {
    text += '.';
    for (int i = 0; i < decimals; ++i) text += DigitAt(d, d.point + i);
  }
  return text;
}

}  // namespace hollowtype
