#pragma once

#include <vector>

#include "lettering/lettering_sink.h"
#include "outline/adaptive_flattening.h"
#include "outline/curve_contour.h"

namespace hollowtype {

// Circular arcs fitted to a contour as the font draws it: every point of the
// result lies within `tolerance` of the contour and every point of the
// contour within `tolerance` of the result. Straight pieces stay straight
// (consecutive ones whose joins lie within the tolerance of one line become
// one); the curves between corners are covered by arcs, each leaving in the
// direction the one before arrives in, and by biarcs -- two arcs meeting with
// a common tangent, arriving in the curve's direction -- where a biarc
// reaches more than twice as far as one arc; each part as long as fits within
// the tolerance, running on across the joins of the font's pieces where the
// curve turns no corner, so that the arcs follow one another without a kink.
// A part of a curve that lies within the tolerance of its chord becomes a
// straight piece. Bulges are rounded to the six
// decimals written, and the tolerance is checked on the arcs as written.
std::vector<ArcVertex> FitArcs(const CurveContour<DrawingPoint>& contour, long double tolerance);

// The same for a flattened contour (merged or offset lettering): between its
// corners the points are taken as samples of one smooth curve, the quadratic
// spline that their segments touch at their middles (shapes/polyline_spline.h),
// and the arcs stay within `tolerance` of the flattened contour.
std::vector<ArcVertex> FitArcs(const FlatContour& contour, long double tolerance);

}  // namespace hollowtype
