#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "text/program_error.h"

namespace hollowtype {

// The text of a number box is not a number.
class InvalidNumberError : public ProgramError {
 public:
  explicit InvalidNumberError(const std::string& message) : ProgramError(ErrorKind::kBadInput, message) {}
};

// A number that is outside what a run can use (curve divisions below 1 or
// above 100, a height of 0 on the command line).
class OutOfRangeError : public ProgramError {
 public:
  explicit OutOfRangeError(const std::string& message) : ProgramError(ErrorKind::kBadInput, message) {}
};

// Parses the text of a real-number box: optional blanks around, an optional
// sign, digits with at most one period (the decimal separator whatever the
// locale), an optional exponent. The result must be finite. `label` names the
// box in the error message.
double ParseBoxReal(std::u16string_view text, std::string_view label);

// Parses the text of an integer box: optional blanks around, an optional sign
// and decimal digits, within the 32-bit signed range.
std::int32_t ParseBoxInteger(std::u16string_view text, std::string_view label);

}  // namespace hollowtype
