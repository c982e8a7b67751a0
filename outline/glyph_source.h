#pragma once

#include <cstdint>
#include <vector>

namespace hollowtype {

// One glyph as the font gives it, from a single load: its advance width and
// its outline in the native TrueType record layout (see native_outline.h).
struct GlyphRecord {
  // The integer advance width in glyph units.
  int advance = 0;
  // False when the face has no outline form at all (a face of bitmaps): the
  // glyph is then drawn as nothing.
  bool hasOutline = true;
  // The outline data; empty for a glyph without contours, such as a blank.
  std::vector<std::uint8_t> outline;
};

// What the glyph engine asks of the font. The platform's font adapter
// answers it; tests answer it with fixture bytes.
class GlyphSource {
 public:
  virtual ~GlyphSource() = default;

  // Loads the glyph of `code` (a Unicode code point; a code the font has no
  // glyph for gives the font's default glyph) into `glyph`, whose buffer is
  // reused from glyph to glyph.
  virtual void LoadGlyph(std::uint32_t code, GlyphRecord& glyph) = 0;

  // The advance width of `code` alone (loads the glyph).
  int CharWidth(std::uint32_t code);
};

}  // namespace hollowtype
