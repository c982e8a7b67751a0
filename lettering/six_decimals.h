#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

#include "text/program_error.h"

namespace hollowtype {

// A coordinate that cannot be written as a number (infinite or not a number).
class InvalidCoordinateError : public ProgramError {
 public:
  explicit InvalidCoordinateError(const std::string& message) : ProgramError(ErrorKind::kBadInput, message) {}
};

// The error of a coordinate that is infinite or not a number.
InvalidCoordinateError NotANumberCoordinateError();

// Room enough for any finite long double written by WriteSixDecimals.
inline constexpr std::size_t kSixDecimalsRoom = 5000;

// Writes `value` in fixed point with exactly six decimals, a period whatever
// the locale, no exponent, rounded half to even from the exact binary value
// (the way a correctly rounding printf("%.6Lf") rounds). A value that rounds
// to zero is written without a minus sign. `at` must have kSixDecimalsRoom
// bytes of room; returns the end of what was written. Throws
// InvalidCoordinateError when `value` is not finite.
char* WriteSixDecimals(char* at, long double value);

// The same, appended to `out`.
void AppendSixDecimals(std::string& out, long double value);

// True when `a` and `b` are written alike by WriteSixDecimals. Both finite.
bool SameInSixDecimals(long double a, long double b);

}  // namespace hollowtype
