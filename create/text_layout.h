#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "outline/outline_glyph.h"
#include "typesetting/text_setting.h"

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
  // How many of the text's characters are set so far, of how many: after
  // each character, for a progress shown in characters.
  std::function<void(std::size_t set, std::size_t total)> charactersSet;
};

// Sets the text (typesetting/text_setting.h) and draws every glyph with the
// glyph engine at its place, `baselineShift` drawing units up. Only the
// characters that begin before `codeUnitLimit` are set. Steps the progress by
// maximum / count per character.
void LayOutText(std::u16string_view text, std::size_t codeUnitLimit, GlyphOutput& output,
                const TypesettingOptions& options, const SettingScale& scale, const LayoutWatchers& watchers,
                double baselineShift = 0);

}  // namespace hollowtype
