#include "outline/reference_glyph.h"

#include "outline/glyph_walk.h"

namespace hollowtype {

// The height comes from the chosen font's own "A" (or its default glyph when
// it has none), never from a font that stands in for missing characters.
double MeasureReferenceGlyph(GlyphSource& glyphs, std::uint32_t code, PenPosition /*pen*/,
                             const OutlineSettings& settings) {
  GlyphRecord glyph;
  glyphs.LoadChosenFontGlyph(code, glyph);
  return HighestPointAboveBaseline(glyph, settings.Divisions);
}

double HighestPointAboveBaseline(const GlyphRecord& glyph, std::int32_t divisions) {
  double highest = 0;
  if (!glyph.hasOutline) return highest;
  WalkGlyphContours(glyph.contours, divisions, [&](const ContourPoints& contour) {
    for (const GlyphPoint& p : contour.Points()) {
      if (p.y > highest) highest = p.y;
    }
  });
  return highest;
}

double LowestPointBelowBaseline(const GlyphRecord& glyph, std::int32_t divisions) {
  double lowest = 0;
  if (!glyph.hasOutline) return 0;
  WalkGlyphContours(glyph.contours, divisions, [&](const ContourPoints& contour) {
    for (const GlyphPoint& p : contour.Points()) {
      if (p.y < lowest) lowest = p.y;
    }
  });
  return -lowest;
}

}  // namespace hollowtype
