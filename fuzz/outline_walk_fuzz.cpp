// The outline walk over arbitrary native outline bytes, as a damaged font or a
// faulty font adapter might hand them over. The first byte is the number of
// curve divisions (signed), the rest the glyph's outline data.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#include "outline/glyph_walk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::int32_t divisions = static_cast<std::int8_t>(data[0]);
  const std::span<const std::uint8_t> outline(data + 1, size - 1);
  hollowtype::WalkGlyphContours(outline, divisions, [](const hollowtype::ContourPoints& contour) {
    // Every point comes from 16.16 fixed-point input: it must be finite.
    for (const hollowtype::GlyphPoint& p : contour.Points()) {
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) __builtin_trap();
    }
  });
  return 0;
}
