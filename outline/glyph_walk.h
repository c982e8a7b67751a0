#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "outline/contour_points.h"
#include "outline/curve_contour.h"
#include "outline/glyph_source.h"

namespace hollowtype {

// Walks the contours of outline data in the native layout: every contour is
// collected into ContourPoints (lines directly, curves flattened with
// `divisions` samples per piece), closed, and handed to `onContour` in the
// order of the data. Reads nothing beyond the data's end, whatever it holds.
void WalkGlyphContours(std::span<const std::uint8_t> outline, std::int32_t divisions,
                       const std::function<void(const ContourPoints&)>& onContour);

// Walks the contours of outline data as the font draws them: straight lines
// and quadratic or cubic curves, unflattened, each contour handed to
// `onContour` in the order of the data. Reads what WalkGlyphContours reads.
void WalkGlyphCurves(std::span<const std::uint8_t> outline,
                     const std::function<void(const CurveContour<GlyphPoint>&)>& onContour);

// Loads the glyph of `code` and walks its outline; a glyph without an
// outline form has no contours.
void WalkGlyphContours(GlyphSource& glyphs, std::uint32_t code, std::int32_t divisions,
                       const std::function<void(const ContourPoints&)>& onContour);

// The same walk, returning the closed contours (for measurements and tests).
std::vector<std::vector<GlyphPoint>> ReadFlattenedContours(GlyphSource& glyphs, std::uint32_t code,
                                                           std::int32_t divisions);

}  // namespace hollowtype
