#pragma once

#include <cstdint>
#include <vector>

#include "lettering/drawing_point.h"
#include "outline/curve_contour.h"

namespace hollowtype {

// A contour made of straight segments, with the points where its outline may
// turn a corner: the ends of straight pieces and the joins of curves whose
// directions differ. Elsewhere the points lie on one smooth curve, so arcs
// fitted to them may run through (shapes/biarc_fitting.h).
struct FlatContour {
  std::vector<DrawingPoint> points;
  std::vector<std::uint8_t> corners;  // 1 at a corner, one entry per point
};

// Flattens `contour` (drawing units) with as few points as keep every point
// of the result within `tolerance` of the curve and every point of the curve
// within `tolerance` of the result. Each curve piece is cut into n pieces of
// equal parameter steps, n the least for which the step's curve stays within
// `tolerance` of its chord (for a Bezier curve of degree d with largest second
// difference M of its control points that is d (d - 1) M / (8 n^2)): the more
// a piece bends, the more points it gets. Straight pieces stay whole.
// Consecutive equal points are written once.
FlatContour FlattenWithin(const CurveContour<DrawingPoint>& contour, long double tolerance);

// The number of steps FlattenWithin cuts a curve piece into.
std::int64_t StepsWithin(const DrawingPoint& start, const CurvePiece<DrawingPoint>& piece, long double tolerance);

}  // namespace hollowtype
