#include "outline/reference_glyph.h"

#include "outline/glyph_walk.h"

namespace hollowtype {

// The height comes from the chosen font's own "A" (or its default glyph when
// it has none), never from a font that stands in for missing characters.
double MeasureReferenceGlyph(GlyphSource& glyphs, std::uint32_t code, PenPosition /*pen*/,
                             const OutlineSettings& settings) {
  double highest = 0;
  GlyphRecord glyph;
  glyphs.LoadChosenFontGlyph(code, glyph);
  if (!glyph.hasOutline) return highest;
  WalkGlyphContours(glyph.outline, settings.Divisions, [&](const ContourPoints& contour) {
    for (const GlyphPoint& p : contour.Points()) {
      if (p.y > highest) highest = p.y;
    }
  });
  return highest;
}

}  // namespace hollowtype
