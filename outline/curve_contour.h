#pragma once

#include <cstdint>
#include <vector>

namespace hollowtype {

// A piece of an outline: a straight line, a quadratic or a cubic Bezier
// curve, from the end of the piece before it (or the contour's start).
enum class PieceKind : std::uint8_t { kLine, kQuadratic, kCubic };

template <class Point>
struct CurvePiece {
  PieceKind kind = PieceKind::kLine;
  Point control1;  // quadratic and cubic
  Point control2;  // cubic
  Point end;
  bool operator==(const CurvePiece&) const = default;
};

// A closed contour as the font draws it: from `start` through the pieces, and
// back to `start` in a straight line when the last piece ends elsewhere.
template <class Point>
struct CurveContour {
  Point start;
  std::vector<CurvePiece<Point>> pieces;
  bool operator==(const CurveContour&) const = default;
};

}  // namespace hollowtype
