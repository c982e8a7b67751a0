#pragma once

#include <string_view>

#include "create/create_run.h"
#include "outline/outline_glyph.h"

namespace hollowtype {

// Lays the text out along the baseline, one glyph after the other, each
// advanced by the previous character's width; every glyph is loaded once, for
// its width and its outline. Only the characters that begin before
// `codeUnitLimit` are laid out. Blanks (U+0020, U+3000) advance but are not
// drawn. With `zeroAdvanceTakesWidthOfA`, a character of width 0 advances by
// the width of "A". Steps the progress bar by maximum / count per character.
void LayOutText(std::u16string_view text, std::size_t codeUnitLimit, GlyphOutput& output,
                const OutlineSettings& settings, CreatePort& port, bool zeroAdvanceTakesWidthOfA);

}  // namespace hollowtype
