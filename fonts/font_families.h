#pragma once

#include <string>
#include <vector>

namespace hollowtype {

// The families of the outline fonts fontconfig knows, each under all the
// names its fonts give it (an IPA font names its family in English and in
// Japanese), sorted by the first name, one entry per first name.
std::vector<std::vector<std::string>> OutlineFontFamilies();

}  // namespace hollowtype
