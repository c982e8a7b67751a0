#pragma once

#include <cstdint>

#include "outline/contour_points.h"

namespace hollowtype {

// Appends `divisions` evenly spaced samples of the quadratic Bezier piece
// (p0, p1, p2), t = i / divisions for i = 1..divisions; the start is never
// sampled and the last sample is p2 itself. Samples already in the contour
// are skipped. Nothing for divisions <= 0.
void SampleQuadratic(GlyphPoint p0, GlyphPoint p1, GlyphPoint p2, std::int32_t divisions, ContourPoints& contour);

// The same for the cubic Bezier piece (p0, p1, p2, p3).
void SampleCubic(GlyphPoint p0, GlyphPoint p1, GlyphPoint p2, GlyphPoint p3, std::int32_t divisions,
                 ContourPoints& contour);

}  // namespace hollowtype
