#pragma once

#include <string_view>

namespace hollowtype {

// Whether two text style names name the same style, as CAD programs compare
// them: the ASCII letters a–z and A–Z alike, every other character as it
// is. A TEXT written "ttstyle" uses the table's "TTSTYLE", and one without a
// style group ("STANDARD") the table's "Standard". Where a drawing holds two
// names that match, the first in its order is the one meant.
bool SameStyleName(std::string_view a, std::string_view b);

}  // namespace hollowtype
