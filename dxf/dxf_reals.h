#pragma once

#include <string>

#include "drawing/group_writer.h"
#include "lettering/six_decimals.h"  // InvalidCoordinateError

namespace hollowtype {

// Appends `value` in the lettering file's real format: fixed point, exactly
// six decimals, a period whatever the locale, no exponent. A value that
// rounds to zero is written without a minus sign. Throws
// InvalidCoordinateError when `value` is not finite.
void AppendDxfReal(std::string& out, long double value);
std::string FormatDxfReal(long double value);

// A group of a real in that format.
void WriteDxfReal(GroupWriter& out, const GroupDef& group, long double value);

}  // namespace hollowtype
