#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/face_synthesis.h"
#include "platform/glyph_shape.h"

namespace hollowtype {

// One face of a font file, read unhinted in font units (the font library
// behind it stays in its implementation file).
class FontFace {
 public:
  // Opens face `index` of `file`; `synthesis` is applied to every glyph.
  // Throws FontError when the file cannot be read.
  static std::unique_ptr<FontFace> Open(const std::filesystem::path& file, int index,
                                        const FaceSynthesis& synthesis);

  virtual ~FontFace() = default;

  // False for a face of bitmaps only.
  virtual bool HasOutlines() const = 0;

  // The font units that span the character cell: usWinAscent + usWinDescent
  // of the OS/2 table, the hhea ascender - descender without one.
  virtual std::int64_t CellSpan() const = 0;

  // The outline and advance of the glyph for a Unicode code point, the
  // default glyph (glyph 0) when the font maps no glyph to it; nullopt when
  // the glyph has no outline form. A blank glyph has no contours.
  virtual std::optional<GlyphShape> Glyph(char32_t code) = 0;
};

}  // namespace hollowtype
