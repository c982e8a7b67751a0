#pragma once

#include <string_view>

#include "outline/glyph_source.h"
#include "outline/outline_types.h"
#include "typesetting/typesetting_options.h"

namespace hollowtype {

// Where the typesetter hands its glyphs: each glyph to draw with the pen of
// its origin in drawing units, and the end of each character, blanks
// included (the window's progress bar counts them).
class GlyphPlacement {
 public:
  virtual ~GlyphPlacement() = default;
  virtual void Place(const GlyphRecord& glyph, PenPosition pen) = 0;
  virtual void CharacterSet() = 0;
};

// The size of the lettering as the run worked it out.
struct SettingScale {
  // Scale and WidthFactor map glyph units to drawing units, as for the glyph
  // engine: x by Scale * WidthFactor, y by Scale.
  OutlineSettings settings;
  // The typed height in drawing units (negative: upside down), which the
  // line spacing multiplies.
  double height = 200;
  // A character of advance width 0 moves the pen by the width of "A" (only
  // where the glyphs keep their own advances, horizontally).
  bool zeroAdvanceTakesWidthOfA = true;
};

// Sets `text` line under line (LF, CR LF, CR), or column beside column when
// vertical, and hands every glyph to `placement`. The first baseline runs
// through the origin, the others `lineSpacing` times the height below it;
// each line is aligned at x = 0 by its advance width. A column's axis runs
// through x = 0, its first glyph's top at y = 0; the following columns stand
// to the left. Blanks (U+0020, U+3000) advance but are not drawn.
//
// Horizontal text without kerning advances each glyph by its own integer
// width, in the order and arithmetic of the single-line layout: a single
// left-aligned line without letter spacing comes out exactly as that
// layout sets it. Otherwise `glyphs` shapes each line (each column in its
// upright and sideways stretches).
void SetText(std::u32string_view text, const TypesettingOptions& options, const SettingScale& scale,
             GlyphSource& glyphs, GlyphPlacement& placement);

}  // namespace hollowtype
