/*
 * Writes reals in the lettering file's six-decimal form, either onto a string or, through
 * WriteDxfReal, as the value of a group.
 */
#include "dxf/dxf_reals.h"

namespace hollowtype {

void AppendDxfReal(std::string& out, long double value) { AppendSixDecimals(out, value); }

std::string FormatDxfReal(long double value) {
  std::string text;
  AppendDxfReal(text, value);
  return text;
}

void WriteDxfReal(GroupWriter& out, const GroupDef& group, long double value) {
  out.Formatted(group, kSixDecimalsRoom, [value](char* at) { return WriteSixDecimals(at, value); });
}

}  // namespace hollowtype
