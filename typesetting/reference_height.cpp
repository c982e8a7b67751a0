#include "typesetting/reference_height.h"

#include <algorithm>

#include "outline/reference_glyph.h"

namespace hollowtype {

double MeasureReferenceHeight(GlyphSource& glyphs, const ReferenceHeight& reference, std::int32_t divisions) {
  switch (reference.kind) {
    case ReferenceHeight::Kind::kCapitalA: {
      OutlineSettings settings;
      settings.Divisions = divisions;
      return MeasureReferenceGlyph(glyphs, U'A', PenPosition{}, settings);
    }
    case ReferenceHeight::Kind::kEm: return std::max(glyphs.EmSize(), 0.0);
    case ReferenceHeight::Kind::kCharacter: {
      GlyphRecord glyph;
      glyphs.LoadGlyph(reference.character, glyph);
      return HighestPointAboveBaseline(glyph, divisions);
    }
  }
  return 0;
}

}  // namespace hollowtype
