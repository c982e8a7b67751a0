#include "outline/reference_glyph.h"

#include "outline/glyph_walk.h"

namespace hollowtype {

double MeasureReferenceGlyph(GlyphSource& glyphs, bool writingDxf, std::uint32_t code, PenPosition /*pen*/,
                             const OutlineSettings& settings) {
  double highest = 0;
  if (!writingDxf) return highest;
  WalkGlyphContours(glyphs, code, settings.Divisions, [&](const ContourPoints& contour) {
    for (const GlyphPoint& p : contour.Points()) {
      if (p.y > highest) highest = p.y;
    }
  });
  return highest;
}

}  // namespace hollowtype
