#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace hollowtype {

// Where the glyph drawn for a character came from.
enum class GlyphOrigin : std::uint8_t {
  kChosenFont,    // the chosen font's own glyph for the character
  kFallbackFont,  // another font's glyph: the chosen font lacks the character
  kDefaultGlyph,  // the chosen font's default glyph: no font stands in for the
                  // character, fallback is off, or the font has no usable
                  // character map
};

// One glyph as the font gives it, from a single load: its advance width and
// its outline in the native TrueType record layout (see native_outline.h).
struct GlyphRecord {
  // The integer advance width in glyph units.
  int advance = 0;
  // False when the face has no outline form at all (a face of bitmaps): the
  // glyph is then drawn as nothing.
  bool hasOutline = true;
  GlyphOrigin origin = GlyphOrigin::kChosenFont;
  // For kFallbackFont, the family of the font the glyph came from; empty
  // otherwise. It points into the glyph source and stays valid until the
  // source's font changes or the source is destroyed.
  std::string_view fallbackFamily;
  // The outline data; empty for a glyph without contours, such as a blank.
  std::vector<std::uint8_t> outline;
};

// What the glyph engine asks of the font. The platform's font adapter
// answers it; tests answer it with fixture bytes.
class GlyphSource {
 public:
  virtual ~GlyphSource() = default;

  // Loads the glyph of `code` (a Unicode code point) into `glyph`, whose
  // buffer is reused from glyph to glyph. A code the font has no glyph for is
  // drawn from a fallback font that has it, where the source has fallback
  // fonts, and otherwise gets the font's default glyph; `glyph.origin` tells
  // which.
  virtual void LoadGlyph(std::uint32_t code, GlyphRecord& glyph) = 0;

  // The same, from the chosen font alone: its glyph for `code` or its default
  // glyph, never another font's. The reference "A" is measured on it. A
  // source without fallback fonts answers it like LoadGlyph.
  virtual void LoadChosenFontGlyph(std::uint32_t code, GlyphRecord& glyph) { LoadGlyph(code, glyph); }

  // The advance width of `code` alone (loads the glyph).
  int CharWidth(std::uint32_t code);
};

}  // namespace hollowtype
