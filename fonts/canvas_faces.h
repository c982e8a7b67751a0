#pragma once

// The faces a glyph canvas opens, shared by the files that implement it.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "fonts/cell_scale.h"
#include "fonts/font_face.h"
#include "fonts/font_lookup.h"
#include "fonts/glyph_canvas.h"
#include "fonts/glyph_curves.h"
#include "fonts/glyph_shape.h"
#include "fonts/harfbuzz_shaper.h"

namespace hollowtype {

// An opened face with its cell scale, and the shape its glyphs are read into
// and the maker of their contours, both reused from glyph to glyph.
// `number` names it in shaped glyphs: 0 the chosen face, 1 and up the
// fallback faces in the order they were opened. Its shaper is made when
// text is first shaped with it.
struct GlyphCanvas::Face {
  FaceLocation location;
  std::uint16_t number;
  std::unique_ptr<FontFace> font;
  CellScale scale;
  GlyphShape shape;
  GlyphCurvesMaker curves;
  std::unique_ptr<FaceShaper> shaper;

  Face(FaceLocation where, std::uint16_t faceNumber)
      : location(std::move(where)),
        number(faceNumber),
        font(FontFace::Open(location.file, location.index, location.synthesis)),
        scale(font->CellSpan()) {}

  bool IsAt(const FaceLocation& where) const { return location.file == where.file && location.index == where.index; }

  FaceShaper& Shaper() {
    if (!shaper) shaper = std::make_unique<FaceShaper>(location.file, location.index, location.synthesis.matrix.xy);
    return *shaper;
  }
};

// The fonts that stand in for the characters the chosen face lacks: the
// sorted candidates, the faces opened from them (each once, kept for the
// canvas font's life, as a run may draw many characters from one of them),
// and the face found for each character asked so far (null: none has it).
struct GlyphCanvas::Fallbacks {
  FallbackFonts candidates;
  std::vector<std::unique_ptr<Face>> faces;
  std::unordered_map<char32_t, Face*> faceFor;

  explicit Fallbacks(const CanvasFont& font) : candidates(font) {}

  Face& Open(const FaceLocation& where) {
    for (const auto& face : faces) {
      if (face->IsAt(where)) return *face;
    }
    faces.push_back(std::make_unique<Face>(where, static_cast<std::uint16_t>(faces.size() + 1)));
    return *faces.back();
  }
};

}  // namespace hollowtype
