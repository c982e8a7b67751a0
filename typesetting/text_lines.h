#pragma once

#include <string_view>
#include <vector>

namespace hollowtype {

// The lines of a text, without their line ends (LF, CR LF or CR). A text
// ending in a line end has an empty last line; an empty text is one empty
// line.
std::vector<std::u32string_view> SplitLines(std::u32string_view text);

}  // namespace hollowtype
