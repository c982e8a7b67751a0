#pragma once

#include <cstdint>
#include <span>

#include "outline/contour_points.h"

namespace hollowtype {

// m(a, b) = ((a.x + b.x) / 2, (a.y + b.y) / 2) in extended precision, rounded to doubles.
GlyphPoint Midpoint(GlyphPoint a, GlyphPoint b);

// Appends `divisions` evenly spaced samples of the quadratic Bezier piece
// (p0, p1, p2), t = i / divisions for i = 1..divisions; the start is never
// sampled and the last sample is p2 itself. Samples already in the contour
// are skipped. Nothing for divisions <= 0.
void SampleQuadratic(GlyphPoint p0, GlyphPoint p1, GlyphPoint p2, std::int32_t divisions, ContourPoints& contour);

// The same for the cubic Bezier piece (p0, p1, p2, p3).
void SampleCubic(GlyphPoint p0, GlyphPoint p1, GlyphPoint p2, GlyphPoint p3, std::int32_t divisions,
                 ContourPoints& contour);

// The pieces of a quadratic spline record that starts at `current`, in
// order, as piece(start, control, end): every point but the last is a control
// point, and an on-curve point lies midway between two consecutive control
// points. A record of one point has no piece.
template <class Piece>
void ForEachQuadraticPiece(GlyphPoint current, std::span<const GlyphPoint> points, Piece piece) {
  if (points.size() < 2) return;
  GlyphPoint start = current;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const bool last = i + 2 == points.size();
    const GlyphPoint end = last ? points[i + 1] : Midpoint(points[i], points[i + 1]);
    piece(start, points[i], end);
    start = end;
  }
}

// The pieces of a cubic spline record that starts at `current`, as
// piece(start, control1, control2, end): two control points and an end point
// per piece. Points left over after the last whole piece have no piece.
template <class Piece>
void ForEachCubicPiece(GlyphPoint current, std::span<const GlyphPoint> points, Piece piece) {
  GlyphPoint start = current;
  for (std::size_t i = 0; i + 3 <= points.size(); i += 3) {
    piece(start, points[i], points[i + 1], points[i + 2]);
    start = points[i + 2];
  }
}

// Flattens one quadratic spline record that starts at `current`: every point
// but the last is a control point, and an on-curve point lies midway between
// two consecutive control points. A record of one point adds nothing.
void FlattenQuadraticRecord(GlyphPoint current, std::span<const GlyphPoint> points, std::int32_t divisions,
                            ContourPoints& contour);

// Flattens one cubic spline record that starts at `current`: two control
// points and an end point per piece. Points left over after the last whole
// piece add nothing.
void FlattenCubicRecord(GlyphPoint current, std::span<const GlyphPoint> points, std::int32_t divisions,
                        ContourPoints& contour);

}  // namespace hollowtype
