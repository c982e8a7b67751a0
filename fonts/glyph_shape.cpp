/*
 * Turns an outline in place; with foot 600 the point (600, 0) lands on (0, 0).
 */
#include "fonts/glyph_shape.h"

namespace hollowtype {

void TurnQuarterClockwise(GlyphShape& shape, std::int64_t foot) {
  for (ShapeContour& contour : shape.contours) {
    for (ShapePoint& point : contour) {
      // Kept because x is overwritten before y is computed from it.
      const std::int64_t x = point.x;
      point.x = point.y;
      point.y = foot - x;
    }
  }
}

}  // namespace hollowtype
