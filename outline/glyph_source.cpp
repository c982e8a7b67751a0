#include "outline/glyph_source.h"

namespace hollowtype {

int GlyphSource::CharWidth(std::uint32_t code) {
  GlyphRecord glyph;
  LoadGlyph(code, glyph);
  return glyph.advance;
}

}  // namespace hollowtype
