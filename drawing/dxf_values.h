#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/drawing_index.h"
#include "drawing/dxf_groups.h"
#include "drawing/group_tables.h"
#include "text/ansi_code_page.h"  // AsciiUpper, as names of layers, blocks and styles are compared

namespace hollowtype {

// The first group of a declared code among the groups of one record, past
// the groups in braces (102 {…}) and before the extended data (1001 on) or
// the next record (a VERTEX after its POLYLINE); nullptr when the record has
// none. (RecordReader reads a record's values by their declarations.)
const DxfGroup* FindGroup(const std::vector<DxfGroup>& groups, GroupSpan record, const GroupDef& group);
// The same by the bare code, for the declarations' own use in this library.
const DxfGroup* FindGroupOfCode(const std::vector<DxfGroup>& groups, GroupSpan record, int code);

// A value read as a number; nullopt when the group is missing or its value
// is not a number of that kind (reals: not a finite one). Numbers use a
// period whatever the locale; blanks around them are allowed.
std::optional<double> RealValue(const DxfGroup* group);
std::optional<long long> IntegerValue(const DxfGroup* group);
std::optional<double> RealValue(std::string_view text);
std::optional<long long> IntegerValue(std::string_view text);

// A handle (hexadecimal, at most 16 digits, not zero) as a number.
std::optional<std::uint64_t> HandleValue(std::string_view text);
// A handle number as the drawing writes it: upper-case hexadecimal.
std::string HandleText(std::uint64_t handle);

// A real as new groups write it: the shortest text that reads back as the
// same double, with a decimal point ("12.5", "-3.0", "1e-05").
std::string FormatReal(double value);

}  // namespace hollowtype
