#pragma once

#include <string>

namespace hollowtype {

// Whether a font other than the chosen one may draw `code` when the chosen
// font lacks it. Not for control characters, lone surrogates and code points
// Unicode has not assigned: no font has a glyph that means them, so they keep
// the chosen font's default glyph, which shows that something is there.
bool MayComeFromAnotherFont(char32_t code);

// The character as a message names it (UTF-8): 「O」(U+004F), or (U+0007)
// alone for a character that shows nothing by itself.
std::string CharacterForMessage(char32_t code);

}  // namespace hollowtype
