/*
 * Turns runs of font points into line, quadratic and cubic pieces at the end of a contour. A piece
 * stores no start point, so each begins where the one before it ended and runs must be appended in
 * outline order.
 */
#include "outline/spline_pieces.h"

namespace hollowtype {
namespace {

using Piece = CurvePiece<GlyphPoint>;

GlyphPoint Reached(const CurveContour<GlyphPoint>& contour) {
  return contour.pieces.empty() ? contour.start : contour.pieces.back().end;
}

// A run whose pieces stop short of its last point goes on to it in a line.
void ReachLastPoint(CurveContour<GlyphPoint>& contour, std::span<const GlyphPoint> points) {
  if (!points.empty() && Reached(contour) != points.back()) {
    contour.pieces.push_back(Piece{PieceKind::kLine, {}, {}, points.back()});
  }
}

}  // namespace

GlyphPoint Midpoint(GlyphPoint a, GlyphPoint b) {
  return {static_cast<double>((static_cast<long double>(a.x) + b.x) / 2),
          static_cast<double>((static_cast<long double>(a.y) + b.y) / 2)};
}

void AppendLines(CurveContour<GlyphPoint>& contour, std::span<const GlyphPoint> points) {
  for (const GlyphPoint& p : points) contour.pieces.push_back(Piece{PieceKind::kLine, {}, {}, p});
}

// The points (0,10), (10,10), (10,0) give two pieces: control (0,10) ending at the midpoint
// (5,10), then control (10,10) ending at (10,0).
void AppendQuadraticSpline(CurveContour<GlyphPoint>& contour, std::span<const GlyphPoint> points) {
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const bool last = i + 2 == points.size();
    const GlyphPoint end = last ? points[i + 1] : Midpoint(points[i], points[i + 1]);
    contour.pieces.push_back(Piece{PieceKind::kQuadratic, points[i], {}, end});
  }
  ReachLastPoint(contour, points);
}

void AppendCubicSpline(CurveContour<GlyphPoint>& contour, std::span<const GlyphPoint> points) {
  // With five points only the first three form a piece; the fourth is dropped and a line goes to
  // the fifth.
  for (std::size_t i = 0; i + 3 <= points.size(); i += 3) {
    contour.pieces.push_back(Piece{PieceKind::kCubic, points[i], points[i + 1], points[i + 2]});
  }
  ReachLastPoint(contour, points);
}

}  // namespace hollowtype
