#pragma once

#include <cstdint>
#include <vector>

#include "fonts/cell_scale.h"
#include "fonts/glyph_shape.h"

namespace hollowtype {

// Writes a glyph's contours in the native TrueType outline layout the glyph
// engine reads (see outline/native_outline.h), scaled to the cell:
// - each contour starts at an on-curve point (for a contour of control points
//   only, at the implied midpoint of its first two points);
// - a run of on-curve points is one line record;
// - a run of quadratic control points with the on-curve point that ends it is
//   one quadratic spline record;
// - consecutive cubic pieces (two control points and an end point each) form
//   one cubic spline record;
// - a straight segment back to the start is left implied; a curve that closes
//   the contour ends exactly at the start point.
// A glyph without contours gives no bytes.
std::vector<std::uint8_t> EncodeNativeOutline(const GlyphShape& shape, const CellScale& scale);

}  // namespace hollowtype
