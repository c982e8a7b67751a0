#include "fonts/cell_scale.h"

#include <algorithm>
#include <limits>

#include "fonts/glyph_shape.h"

namespace hollowtype {
namespace {

constexpr std::int64_t kFixedOne = 65536;

// numerator / denominator rounded half away from zero; denominator > 0.
// Adding floor(d / 2) to the magnitude before truncating rounds a remainder of
// at least half the denominator up (for an odd d no remainder is exactly half).
std::int64_t DivideRounded(std::int64_t numerator, std::int64_t denominator) {
  const std::int64_t half = denominator / 2;
  if (numerator >= 0) return (numerator + half) / denominator;
  return -((-numerator + half) / denominator);
}

Fixed SaturateToFixed(std::int64_t v) {
  v = std::clamp<std::int64_t>(v, std::numeric_limits<Fixed>::min(), std::numeric_limits<Fixed>::max());
  return static_cast<Fixed>(v);
}

}  // namespace

double FixedToDouble(Fixed f) {
  const auto bits = static_cast<std::uint32_t>(f);
  const auto value = static_cast<std::int16_t>(static_cast<std::uint16_t>(bits >> 16));
  const auto fract = static_cast<std::uint16_t>(bits & 0xFFFFu);
  return static_cast<double>(value) + static_cast<double>(fract) / 65536.0;
}

CellScale::CellScale(std::int64_t fontUnitsPerCell)
    : subunitsPerCell_(std::max<std::int64_t>(fontUnitsPerCell, 1) * kSubunitsPerFontUnit) {}

Fixed CellScale::ToFixed(std::int64_t subunits) const {
  return SaturateToFixed(DivideRounded(subunits * kCellHeight * kFixedOne, subunitsPerCell_));
}

Fixed CellScale::MidpointToFixed(std::int64_t a, std::int64_t b) const {
  return SaturateToFixed(DivideRounded((a + b) * kCellHeight * kFixedOne, 2 * subunitsPerCell_));
}

double CellScale::ToGlyphUnits(std::int64_t subunits) const { return FixedToDouble(ToFixed(subunits)); }

double CellScale::MidpointToGlyphUnits(std::int64_t a, std::int64_t b) const {
  return FixedToDouble(MidpointToFixed(a, b));
}

int CellScale::ToPixels(std::int64_t subunits) const {
  const std::int64_t pixels = DivideRounded(subunits * kCellHeight, subunitsPerCell_);
  return static_cast<int>(
      std::clamp<std::int64_t>(pixels, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace hollowtype
