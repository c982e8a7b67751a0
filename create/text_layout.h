#pragma once

#include <string_view>

#include "create/create_run.h"
#include "outline/outline_glyph.h"

namespace hollowtype {

// Only the characters that begin in the first 255 code units are laid out.
inline constexpr std::size_t kMaxCodeUnits = 255;

// Lays the text out along the baseline, one glyph after the other, each
// advanced by the previous character's width; every glyph is loaded once, for
// its width and its outline. Blanks (U+0020, U+3000) advance but are not
// drawn. With `zeroAdvanceTakesWidthOfA`, a character of width 0 advances by
// the width of "A". Steps the progress bar by maximum / count per character.
void LayOutText(std::u16string_view text, GlyphOutput& output, const OutlineSettings& settings, CreatePort& port,
                bool zeroAdvanceTakesWidthOfA);

}  // namespace hollowtype
