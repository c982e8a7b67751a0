#pragma once

#include "lettering/drawing_point.h"
#include "outline/curve_contour.h"

namespace hollowtype {

// The point of `piece` (starting at `start`) at the parameter t, 0 to 1:
// the Bezier curve of its control points, or the straight line.
DrawingPoint PointOnPiece(const DrawingPoint& start, const CurvePiece<DrawingPoint>& piece, long double t);

// The derivative of PointOnPiece by t, as a vector: the curve's direction at
// t and its speed. It is zero where control points coincide with an end.
DrawingPoint VelocityOnPiece(const DrawingPoint& start, const CurvePiece<DrawingPoint>& piece, long double t);

// The direction in which `piece` leaves `start`, as a vector: towards the
// first control point (or the end) that differs from the start; zero for a
// piece of no length.
DrawingPoint LeavingDirection(const DrawingPoint& start, const CurvePiece<DrawingPoint>& piece);

// The direction in which `piece` arrives at its end, in the same way.
DrawingPoint ArrivingDirection(const DrawingPoint& start, const CurvePiece<DrawingPoint>& piece);

// True when a contour arriving in direction `in` and leaving in direction
// `out` turns a corner there: by more than kCornerTurn, or where a direction
// is unknown.
bool TurnsCorner(const DrawingPoint& in, const DrawingPoint& out);

// Pieces that meet at a turn of more than this (radians) meet at a corner.
inline constexpr long double kCornerTurn = 0.05L;

}  // namespace hollowtype
