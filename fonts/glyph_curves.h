#pragma once

#include <vector>

#include "fonts/cell_scale.h"
#include "fonts/glyph_shape.h"
#include "outline/curve_contour.h"
#include "outline/outline_types.h"

namespace hollowtype {

// The glyph's contours as the glyph engine takes them (GlyphRecord::contours),
// every point scaled to the cell on the 16.16 grid (CellScale::ToGlyphUnits):
// - each contour starts at an on-curve point (for a contour of control points
//   only, at the implied midpoint of its first two points);
// - on-curve points are reached by straight lines, quadratic control points
//   make quadratic pieces (an on-curve point implied midway between two of
//   them), cubic control points cubic pieces (outline/spline_pieces.h);
// - a straight line back to the start is left implied; a curve that closes
//   the contour ends exactly at the start point.
// `contours` is resized to the glyph's contours (none for a glyph without
// any), its vectors reused from glyph to glyph; the maker keeps the points of
// a contour walked from its start, so that a run of glyphs allocates only for
// its largest contour.
class GlyphCurvesMaker {
 public:
  void Make(const GlyphShape& shape, const CellScale& scale, std::vector<CurveContour<GlyphPoint>>& contours);

 private:
  std::vector<GlyphPoint> points_;
  std::vector<PointKind> kinds_;
};

}  // namespace hollowtype
