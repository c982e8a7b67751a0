/*
 * Gives a glyph source a default horizontal layout, one glyph per character, with widths taken
 * from LoadGlyph.
 */
#include "outline/glyph_source.h"

#include <stdexcept>

namespace hollowtype {

int GlyphSource::CharWidth(std::uint32_t code) {
  GlyphRecord glyph;
  LoadGlyph(code, glyph);
  return glyph.advance;
}

void GlyphSource::Shape(std::u32string_view text, TextDirection direction, bool /*kerning*/,
                        std::vector<ShapedGlyph>& glyphs) {
  if (direction != TextDirection::kHorizontal) {
    throw std::logic_error("this glyph source sets horizontal text only");
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    ShapedGlyph glyph;
    glyph.code = text[i];
    // Counts within this run's text, not within glyphs, which may already hold earlier runs.
    glyph.character = i;
    glyph.xAdvance = CharWidth(text[i]);
    glyphs.push_back(glyph);
  }
}

}  // namespace hollowtype
