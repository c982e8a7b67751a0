// The outline walk over arbitrary native outline bytes, as a damaged font or a
// faulty font adapter might hand them over. The first byte is the number of
// curve divisions (signed), the rest the glyph's outline data.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "outline/fixture_glyphs.h"
#include "outline/glyph_walk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::int32_t divisions = static_cast<std::int8_t>(data[0]);
  hollowtype::test::FixtureGlyphs glyphs;
  glyphs.Glyph('x', std::vector<std::uint8_t>(data + 1, data + size), 100);
  hollowtype::WalkGlyphContours(glyphs, 'x', divisions, [](const hollowtype::ContourPoints& contour) {
    // Every point comes from 16.16 fixed-point input: it must be finite.
    for (const hollowtype::GlyphPoint& p : contour.Points()) {
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) __builtin_trap();
    }
  });
  return 0;
}
