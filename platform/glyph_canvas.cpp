/*
 * Supplies glyph outlines and advance widths from a face that is looked up and opened on first
 * use. SetFont just stores the request and drops the old face, so a FontError from the lookup
 * surfaces later, in LoadGlyph or ResolvedFile.
 */
#include "platform/glyph_canvas.h"

#include <optional>
#include <utility>
#include <vector>

#include "platform/cell_scale.h"
#include "platform/font_face.h"
#include "platform/font_lookup.h"
#include "platform/native_outline_encoder.h"

namespace hollowtype {

// The opened face with its cell scale.
struct GlyphCanvas::Face {
  FaceLocation location;
  std::unique_ptr<FontFace> font;
  CellScale scale;

  // Members are initialised in declaration order: the font is opened from location and the scale
  // is taken from the font, so the three must stay in this order.
  explicit Face(FaceLocation where)
      : location(std::move(where)),
        font(FontFace::Open(location.file, location.index, location.synthesis)),
        scale(font->CellSpan()) {}
};

GlyphCanvas::GlyphCanvas() = default;

GlyphCanvas::GlyphCanvas(const CanvasFont& font) : font_(font) {}

GlyphCanvas::~GlyphCanvas() = default;

void GlyphCanvas::SetFont(const CanvasFont& font) {
  font_ = font;
  face_.reset();
}

const CanvasFont& GlyphCanvas::Font() const { return font_; }

std::filesystem::path GlyphCanvas::ResolvedFile() { return OpenFace().location.file; }

GlyphCanvas::Face& GlyphCanvas::OpenFace() {
  // If the lookup or opening throws, face_ stays null and the next call tries again.
  if (!face_) face_ = std::make_unique<Face>(LookupFace(font_));
  return *face_;
}

void GlyphCanvas::LoadGlyph(std::uint32_t code, GlyphRecord& glyph) {
  Face& face = OpenFace();
  const std::optional<GlyphShape> shape = face.font->Glyph(code);
  glyph.hasOutline = shape.has_value();
  glyph.advance = shape ? face.scale.ToPixels(shape->advance) : 0;
  if (shape) {
    glyph.outline = EncodeNativeOutline(*shape, face.scale);
  } else {
    glyph.outline.clear();
  }
}

}  // namespace hollowtype
