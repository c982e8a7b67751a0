/*
 * Evaluates lines and quadratic and cubic Bezier pieces, and compares directions where pieces
 * meet. A piece stores only its control points and end, so the caller passes the start, which is
 * the end of the piece before. LeavingDirection and ArrivingDirection give vectors of arbitrary
 * length pointing along the travel, and TurnsCorner depends only on the angle between them.
 */
#include "outline/bezier_piece.h"

#include <cmath>
#include <initializer_list>

namespace hollowtype {
namespace {

DrawingPoint Between(const DrawingPoint& from, const DrawingPoint& to) { return {to.x - from.x, to.y - from.y}; }
bool IsZero(const DrawingPoint& v) { return v.x == 0 && v.y == 0; }

// The first of the vectors from `from` that is not zero.
DrawingPoint FirstDirection(const DrawingPoint& from, std::initializer_list<const DrawingPoint*> towards) {
  for (const DrawingPoint* p : towards) {
    const DrawingPoint v = Between(from, *p);
    if (!IsZero(v)) return v;
  }
  // All points coincide, so there is no direction; TurnsCorner counts the zero vector as a corner.
  return {};
}

}  // namespace

// Weights the control points with the Bernstein polynomials, for t from 0 to 1. The quadratic (0,
// 0), (5, 10), (10, 0) at t = 0.5 has weights 0.25, 0.5 and 0.25 and gives (5, 5).
DrawingPoint PointOnPiece(const DrawingPoint& start, const CurvePiece<DrawingPoint>& piece, long double t) {
  const long double s = 1 - t;
  // Works on one coordinate at a time; the accessor passed in selects x or y.
  const auto mix = [&](auto coordinate) {
    switch (piece.kind) {
      case PieceKind::kQuadratic:
        return s * s * coordinate(start) + 2 * s * t * coordinate(piece.control1) + t * t * coordinate(piece.end);
      case PieceKind::kCubic:
        return s * s * s * coordinate(start) + 3 * s * s * t * coordinate(piece.control1) +
               3 * s * t * t * coordinate(piece.control2) + t * t * t * coordinate(piece.end);
      case PieceKind::kLine: break;
    }
    return s * coordinate(start) + t * coordinate(piece.end);
  };
  return {mix([](const DrawingPoint& p) { return p.x; }), mix([](const DrawingPoint& p) { return p.y; })};
}

// The derivative by t, built from the differences of neighbouring control points. For the
// quadratic (0, 0), (5, 10), (10, 0) it is (10, 20) at t = 0. It can vanish at an end whose
// control point coincides with it, so it does not replace the two direction functions below.
DrawingPoint VelocityOnPiece(const DrawingPoint& start, const CurvePiece<DrawingPoint>& piece, long double t) {
  const long double s = 1 - t;
  switch (piece.kind) {
    case PieceKind::kQuadratic: {
      const DrawingPoint d0 = Between(start, piece.control1), d1 = Between(piece.control1, piece.end);
      return {2 * (s * d0.x + t * d1.x), 2 * (s * d0.y + t * d1.y)};
    }
    case PieceKind::kCubic: {
      const DrawingPoint d0 = Between(start, piece.control1), d1 = Between(piece.control1, piece.control2),
                         d2 = Between(piece.control2, piece.end);
      const long double w0 = 3 * s * s, w1 = 6 * s * t, w2 = 3 * t * t;
      return {w0 * d0.x + w1 * d1.x + w2 * d2.x, w0 * d0.y + w1 * d1.y + w2 * d2.y};
    }
    case PieceKind::kLine: break;
  }
  return Between(start, piece.end);
}

// Where control1 lies on the start, the curve leaves towards the next distinct control point, so
// the points are tried in order.
DrawingPoint LeavingDirection(const DrawingPoint& start, const CurvePiece<DrawingPoint>& piece) {
  switch (piece.kind) {
    case PieceKind::kLine: return Between(start, piece.end);
    case PieceKind::kQuadratic: return FirstDirection(start, {&piece.control1, &piece.end});
    case PieceKind::kCubic: return FirstDirection(start, {&piece.control1, &piece.control2, &piece.end});
  }
  return {};
}

// Looks back from the end for the nearest distinct point, then negates the vector so that it
// points forward, comparable with a leaving direction.
DrawingPoint ArrivingDirection(const DrawingPoint& start, const CurvePiece<DrawingPoint>& piece) {
  const auto reversed = [&](DrawingPoint v) { return DrawingPoint{-v.x, -v.y}; };
  switch (piece.kind) {
    case PieceKind::kLine: return Between(start, piece.end);
    case PieceKind::kQuadratic: return reversed(FirstDirection(piece.end, {&piece.control1, &start}));
    case PieceKind::kCubic: return reversed(FirstDirection(piece.end, {&piece.control2, &piece.control1, &start}));
  }
  return {};
}

// Most turns lie far from kCornerTurn one way or the other, and the tangent
// of the turn, cross / dot, tells those apart without the arc tangent (a hot
// spot of the arc fitting). Within a millionth of the tangent of
// kCornerTurn, far more than the rounding of the products, the arc tangent
// decides as before.
bool TurnsCorner(const DrawingPoint& in, const DrawingPoint& out) {
  // Computed on the first call only, as the angle is fixed.
  static const long double cornerTangent = std::tan(kCornerTurn);
  if (IsZero(in) || IsZero(out)) return true;
  const long double cross = in.x * out.y - in.y * out.x, dot = in.x * out.x + in.y * out.y;
  // cross / dot is the tangent only of turns below a right angle; for the rest the arc tangent
  // decides. From (2, 0) to (3, 1), cross is 2 and dot is 6, a tangent of 1/3. Comparing against
  // multiples of dot avoids the division, and fabs treats left and right turns alike.
  if (dot > 0) {
    if (std::fabs(cross) < dot * (cornerTangent * (1 - 1e-6L))) return false;
    if (std::fabs(cross) > dot * (cornerTangent * (1 + 1e-6L))) return true;
  }
  return std::fabs(std::atan2(cross, dot)) > kCornerTurn;
}

}  // namespace hollowtype
