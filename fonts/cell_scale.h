#pragma once

#include <cstdint>

namespace hollowtype {

// A 16.16 fixed-point number as its raw 32-bit pattern: high 16 bits the
// integer part, low 16 bits the fraction. The glyph canvas puts every
// coordinate on this grid, as the outlines of the Windows font mapper are.
using Fixed = std::int32_t;

// value + fract / 65536, exact.
double FixedToDouble(Fixed f);

// Maps font coordinates (1/64 font units) to glyph units, the pixels of a cell
// 200 pixels high. A font is scaled so that its cell span (usWinAscent +
// usWinDescent, as the Windows font mapper does for a positive height) covers
// those 200 pixels. The arithmetic is exact 64-bit integer arithmetic with
// rounding half away from zero, so results do not depend on the FreeType
// version or on floating point.
class CellScale {
 public:
  static constexpr std::int64_t kCellHeight = 200;

  // fontUnitsPerCell <= 0 (a font with no usable metrics) is treated as 1.
  explicit CellScale(std::int64_t fontUnitsPerCell);

  Fixed ToFixed(std::int64_t subunits) const;
  // The exact midpoint of two coordinates, rounded once.
  Fixed MidpointToFixed(std::int64_t a, std::int64_t b) const;
  // The same in glyph units: the fixed-point value as a double (exact).
  double ToGlyphUnits(std::int64_t subunits) const;
  double MidpointToGlyphUnits(std::int64_t a, std::int64_t b) const;
  // Whole pixels, for advance widths.
  int ToPixels(std::int64_t subunits) const;

 private:
  std::int64_t subunitsPerCell_;
};

}  // namespace hollowtype
