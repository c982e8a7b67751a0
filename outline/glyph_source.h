#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "outline/curve_contour.h"
#include "outline/outline_types.h"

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
// its outline as the font draws it.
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
  // The closed contours of straight and curved pieces, in glyph units; none
  // for a glyph without contours, such as a blank.
  std::vector<CurveContour<GlyphPoint>> contours;
};

// How a run of text is set.
enum class TextDirection : std::uint8_t {
  kHorizontal,        // left to right along the baseline
  kVerticalUpright,   // top to bottom, each glyph upright: vertical forms, vertical advances
  kVerticalSideways,  // top to bottom, set as a horizontal line turned a quarter clockwise
};

// One glyph of a shaped run. The pen starts at the run's origin (for a
// vertical run: the middle of the column, at the top of the first glyph); the
// glyph's origin lies `offset` from the pen, and the pen then moves by
// `advance`. Glyph units, y up: a vertical run advances downwards.
struct ShapedGlyph {
  // The first character of the glyph's cluster and its index in the text
  // shaped; the glyphs of one cluster share them.
  std::uint32_t code = 0;
  std::size_t character = 0;
  // The glyph, in the numbering of the source that shaped it: which of its
  // fonts and which glyph there. Only that source can load it.
  std::uint16_t font = 0;
  std::uint32_t index = 0;
  bool sideways = false;  // turned a quarter clockwise (kVerticalSideways)
  double xOffset = 0;
  double yOffset = 0;
  double xAdvance = 0;
  double yAdvance = 0;
};

// What the glyph engine asks of the font. The platform's font adapter
// answers it; tests answer it with fixture contours.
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

  // Shapes one run of `text` (one line, or the part of a column set one way)
  // in `direction`, appending its glyphs in the order they are set. With
  // `kerning` the font's kerning, ligatures and contextual forms apply;
  // without, the glyphs keep their own advances (vertical forms are part of
  // vertical setting either way). This default sets each character's own
  // glyph by its advance width and sets horizontal text only; a font adapter
  // overrides it.
  virtual void Shape(std::u32string_view text, TextDirection direction, bool kerning, std::vector<ShapedGlyph>& glyphs);

  // Loads a glyph that Shape gave (its outline already turned when it is
  // sideways). The default loads the character's own glyph.
  virtual void LoadShapedGlyph(const ShapedGlyph& shaped, GlyphRecord& glyph) { LoadGlyph(shaped.code, glyph); }

  // The em square of the chosen font, in glyph units. The default is the
  // cell: a font whose em spans its cell.
  virtual double EmSize() { return 200.0; }
};

}  // namespace hollowtype
