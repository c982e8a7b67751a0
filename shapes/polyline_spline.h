#pragma once

#include "outline/adaptive_flattening.h"
#include "outline/curve_contour.h"

namespace hollowtype {

// A flattened contour read back as a smooth curve, and how far that curve
// strays from the flattened contour.
struct PolylineSpline {
  CurveContour<DrawingPoint> contour;
  long double deviation = 0;
};

// Between two corners, the quadratic spline that touches the contour's
// segments at their middles, with the points between them as control points
// (its first and last pieces start and end at the corners themselves); two
// corners in a row are joined by a straight piece. A contour without corners
// becomes one closed spline. The polygon of each quadratic piece's control
// points is a part of the contour; where the piece would stray from it by
// more than `budget` the point is taken as a corner, so that `deviation`, the
// largest distance of a piece from its polygon, stays within `budget`.
PolylineSpline SplineThrough(const FlatContour& flat, long double budget);

}  // namespace hollowtype
