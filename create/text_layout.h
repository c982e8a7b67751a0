#pragma once

#include <functional>
#include <string_view>

#include "outline/outline_glyph.h"

namespace hollowtype {

// The progress bar's maximum position.
inline constexpr int kProgressMaximum = 100;

// What a layout tells as it goes; either may be empty.
struct LayoutWatchers {
  // The progress bar's position, 0 to kProgressMaximum.
  std::function<void(int position)> progress;
  // Called before each glyph that is drawn (not for blanks): drawing mode
  // looks for the CAD program's window there.
  std::function<void()> beforeEachGlyph;
};

// Lays the text out along the baseline, one glyph after the other, each
// advanced by the previous character's width; every glyph is loaded once, for
// its width and its outline. Only the characters that begin before
// `codeUnitLimit` are laid out. Blanks (U+0020, U+3000) advance but are not
// drawn. With `zeroAdvanceTakesWidthOfA`, a character of width 0 advances by
// the width of "A". Steps the progress by maximum / count per character.
void LayOutText(std::u16string_view text, std::size_t codeUnitLimit, GlyphOutput& output,
                const OutlineSettings& settings, bool zeroAdvanceTakesWidthOfA, const LayoutWatchers& watchers);

}  // namespace hollowtype
