#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace hollowtype {

// Whether a character stands sideways in a column, turned a quarter
// clockwise, as vertical typesetting sets Latin letters and digits: the
// alphabetic scripts before Hangul (Latin, Greek, Cyrillic, ...) with their
// digits, punctuation and spaces. The signs that read the same either way
// (§ © ® ± ¼ ½ ¾ × ÷) and everything from Hangul on (kana, kanji, full-width
// forms, which fonts give vertical forms where they need them) stand upright.
bool StandsSideways(char32_t code);

// A stretch of a column whose characters all stand the same way.
struct ColumnRun {
  std::size_t start = 0;
  std::size_t length = 0;
  bool sideways = false;
};

// The column cut into its upright and sideways stretches, in order. A
// combining character goes with the character before it.
std::vector<ColumnRun> ColumnRuns(std::u32string_view column);

}  // namespace hollowtype
