#include "typesetting/vertical_orientation.h"

#include <algorithm>
#include <array>

namespace hollowtype {
namespace {

// Hangul Jamo, the first block whose characters stand upright.
constexpr char32_t kFirstUpright = 0x1100;

// The signs below kFirstUpright that stand upright.
// (§ © ® ± ¼ ½ ¾ × ÷ and the two Bopomofo tone marks).
constexpr std::array<char32_t, 11> kUprightSigns = {0x00A7, 0x00A9, 0x00AE, 0x00B1, 0x00BC, 0x00BD,
                                                    0x00BE, 0x00D7, 0x00F7, 0x02EA, 0x02EB};

// Combining marks of the blocks that combine with any script (diacritical
// marks, their supplements, variation selectors) and the joiners: they take
// the orientation of the character they belong to.
bool Combines(char32_t code) {
  return (code >= 0x0300 && code <= 0x036F) || (code >= 0x1AB0 && code <= 0x1AFF) ||
         (code >= 0x1DC0 && code <= 0x1DFF) || (code >= 0x20D0 && code <= 0x20FF) ||
         (code >= 0xFE00 && code <= 0xFE0F) || (code >= 0xFE20 && code <= 0xFE2F) ||
         (code >= 0xE0100 && code <= 0xE01EF) || code == 0x200C || code == 0x200D || code == 0x3099 || code == 0x309A;
}

}  // namespace

bool StandsSideways(char32_t code) {
  if (code >= kFirstUpright) return false;
  return std::find(kUprightSigns.begin(), kUprightSigns.end(), code) == kUprightSigns.end();
}

std::vector<ColumnRun> ColumnRuns(std::u32string_view column) {
  std::vector<ColumnRun> runs;
  for (std::size_t i = 0; i < column.size(); ++i) {
    const bool sideways = (!runs.empty() && Combines(column[i])) ? runs.back().sideways : StandsSideways(column[i]);
    if (runs.empty() || runs.back().sideways != sideways) {
      runs.push_back({i, 0, sideways});
    }
    ++runs.back().length;
  }
  return runs;
}

}  // namespace hollowtype
