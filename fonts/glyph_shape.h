#pragma once

#include <cstdint>
#include <vector>

namespace hollowtype {

// Coordinates of a GlyphShape are in 1/64 font units: whole font units as the
// font stores them, with room for the fractions synthetic styles produce.
inline constexpr std::int64_t kSubunitsPerFontUnit = 64;

enum class PointKind : std::uint8_t {
  kOnCurve,
  kQuadraticControl,  // TrueType off-curve point
  kCubicControl,      // one of the two control points of a cubic piece
};

struct ShapePoint {
  std::int64_t x = 0;
  std::int64_t y = 0;
  PointKind kind = PointKind::kOnCurve;
};

// One closed contour as the font stores it (y up, origin on the baseline);
// it may start with control points.
using ShapeContour = std::vector<ShapePoint>;

// The outline and advance of one glyph in font coordinates, synthetic styles
// already applied.
struct GlyphShape {
  std::vector<ShapeContour> contours;
  std::int64_t advance = 0;
};

// Turns the outline a quarter clockwise, as vertical text sets a Latin
// letter: (x, y) becomes (y, foot - x), which puts the point x = foot on the
// baseline (the glyph's advance as foot stands the turned glyph on its
// origin). Exact: integers are only swapped and subtracted. The advance
// stays.
void TurnQuarterClockwise(GlyphShape& shape, std::int64_t foot);

}  // namespace hollowtype
