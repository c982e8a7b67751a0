#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "outline/contour_points.h"
#include "outline/curve_contour.h"
#include "outline/glyph_source.h"

namespace hollowtype {

// Flattens a glyph's contours: every contour is collected into ContourPoints
// (lines directly, curves with `divisions` samples per piece), closed, and
// handed to `onContour` in order.
void WalkGlyphContours(std::span<const CurveContour<GlyphPoint>> contours, std::int32_t divisions,
                       const std::function<void(const ContourPoints&)>& onContour);

// Loads the glyph of `code` and walks its outline; a glyph without an
// outline form has no contours.
void WalkGlyphContours(GlyphSource& glyphs, std::uint32_t code, std::int32_t divisions,
                       const std::function<void(const ContourPoints&)>& onContour);

// The same walk, returning the closed contours (for measurements and tests).
std::vector<std::vector<GlyphPoint>> ReadFlattenedContours(GlyphSource& glyphs, std::uint32_t code,
                                                           std::int32_t divisions);

}  // namespace hollowtype
