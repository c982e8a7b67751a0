#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "outline/contour_points.h"
#include "outline/glyph_source.h"

namespace hollowtype {

// Reads the native outline of `code` and walks its contours: every contour is
// collected into ContourPoints (lines directly, curves flattened with
// `divisions` samples per piece), closed, and handed to `onContour` in the
// order of the outline data. Reads nothing beyond the size the source returned.
void WalkGlyphContours(GlyphSource& glyphs, std::uint32_t code, std::int32_t divisions,
                       const std::function<void(const ContourPoints&)>& onContour);

// The same walk, returning the closed contours (for measurements and tests).
std::vector<std::vector<GlyphPoint>> ReadFlattenedContours(GlyphSource& glyphs, std::uint32_t code,
                                                           std::int32_t divisions);

}  // namespace hollowtype
