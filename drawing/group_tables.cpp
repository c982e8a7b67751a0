/*
 * Maps a group code to the type of its value by looking it up in a table of code ranges, with text
 * as the answer for a code that no range holds.
 */
#include "drawing/group_tables.h"

namespace hollowtype {
namespace {

struct CodeRange {
  int first;
  int last;
  GroupValueType type;
};

// The codes whose values are not text, as the DXF reference assigns them.
constexpr CodeRange kValueTypes[] = {
    {10, 59, GroupValueType::kReal},       {60, 79, GroupValueType::kInt16},    {90, 99, GroupValueType::kInt32},
    {110, 149, GroupValueType::kReal},     {160, 169, GroupValueType::kInt64},  {170, 179, GroupValueType::kInt16},
    {210, 239, GroupValueType::kReal},     {270, 289, GroupValueType::kInt16},  {290, 299, GroupValueType::kBoolean},
    {310, 319, GroupValueType::kBinary},   {370, 389, GroupValueType::kInt16},  {400, 409, GroupValueType::kInt16},
    {420, 429, GroupValueType::kInt32},    {440, 459, GroupValueType::kInt32},  {460, 469, GroupValueType::kReal},
    {1004, 1004, GroupValueType::kBinary}, {1010, 1059, GroupValueType::kReal}, {1060, 1070, GroupValueType::kInt16},
    {1071, 1071, GroupValueType::kInt32},
};

}  // namespace

GroupValueType TypeOfGroup(int code) {
  for (const CodeRange& range : kValueTypes) {
    // Both ends belong to the range: 79 is still a 16-bit integer, while 80 lies in a gap and
    // falls through to text. The ranges do not overlap, so their order does not affect the result.
    if (code >= range.first && code <= range.last) return range.type;
  }
  return GroupValueType::kString;
}

}  // namespace hollowtype
