#pragma once

#include <cstdint>

#include "outline/glyph_source.h"
#include "typesetting/typesetting_options.h"

namespace hollowtype {

// The height, in glyph units, that the typed height stands for: the highest
// point of the chosen font's "A" above the baseline, its em square, or the
// highest point of the character given as it is drawn (from a font standing
// in for the chosen one when that lacks it). Curves are sampled with
// `divisions`, as they are drawn. Never below 0.
double MeasureReferenceHeight(GlyphSource& glyphs, const ReferenceHeight& reference, std::int32_t divisions);

}  // namespace hollowtype
