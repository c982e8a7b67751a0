#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "fonts/face_synthesis.h"
#include "fonts/glyph_shape.h"

namespace hollowtype {

// What loading one glyph gave.
enum class GlyphLoad : std::uint8_t {
  kLoaded,         // the outline and advance are in the shape
  kNoOutlineForm,  // the face has bitmaps only
  kUnreadable,     // the font's data for the glyph is damaged
};

// One face of a font file, read unhinted in font units (the font library
// behind it stays in its implementation file).
class FontFace {
 public:
  // Opens face `index` of `file`; `synthesis` is applied to every glyph.
  // Throws FontError when the file cannot be read.
  static std::unique_ptr<FontFace> Open(const std::filesystem::path& file, int index, const FaceSynthesis& synthesis);

  virtual ~FontFace() = default;

  // False for a face of bitmaps only.
  virtual bool HasOutlines() const = 0;

  // The font units that span the character cell: usWinAscent + usWinDescent
  // of the OS/2 table, the hhea ascender - descender without one.
  virtual std::int64_t CellSpan() const = 0;

  // The font units of the em square.
  virtual std::int64_t UnitsPerEm() const = 0;

  // An advance of the face (1/64 font units) as the synthetic styles widen
  // every glyph's advance.
  virtual std::int64_t SynthesisedAdvance(std::int64_t advance) const = 0;

  // False when the face has no character map to look characters up in.
  virtual bool HasCharacterMap() const = 0;

  // The glyph the face has for a Unicode code point; 0, the default glyph,
  // when it has none.
  virtual std::uint32_t GlyphIndex(char32_t code) const = 0;

  // The outline and advance of glyph `index` into `shape` (for kLoaded). A
  // blank glyph has no contours.
  virtual GlyphLoad LoadGlyph(std::uint32_t index, GlyphShape& shape) = 0;
};

}  // namespace hollowtype
