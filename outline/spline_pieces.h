#pragma once

#include <span>

#include "outline/curve_contour.h"
#include "outline/outline_types.h"

namespace hollowtype {

// The pieces of a run of a font's points, appended to `contour` after the
// point it has reached (its last piece's end, or its start). The runs are
// those of TrueType and PostScript outlines:
// - AppendLines: on-curve points, a straight line to each;
// - AppendQuadraticSpline: control points ending with the on-curve point that
//   ends the run; between two consecutive control points lies the implied
//   on-curve point midway between them (Midpoint);
// - AppendCubicSpline: two control points and an end point per piece; points
//   left over after the last whole piece (a run the font got wrong) are
//   reached by a straight line to the last of them.
// A quadratic run of one point is that line too.
void AppendLines(CurveContour<GlyphPoint>& contour, std::span<const GlyphPoint> points);
void AppendQuadraticSpline(CurveContour<GlyphPoint>& contour, std::span<const GlyphPoint> points);
void AppendCubicSpline(CurveContour<GlyphPoint>& contour, std::span<const GlyphPoint> points);

// m(a, b) = ((a.x + b.x) / 2, (a.y + b.y) / 2) in extended precision, rounded to
// doubles: exact for the 16.16 values of the glyph canvas.
GlyphPoint Midpoint(GlyphPoint a, GlyphPoint b);

}  // namespace hollowtype
