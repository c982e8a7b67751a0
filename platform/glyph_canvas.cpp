#include "platform/glyph_canvas.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/cell_scale.h"
#include "platform/font_face.h"
#include "platform/font_lookup.h"
#include "platform/native_outline_encoder.h"

namespace hollowtype {

// The opened face with its cell scale. The engine asks for a glyph's outline
// twice in a row (size, then fill), so the last encoded outline is kept.
struct GlyphCanvas::Face {
  FaceLocation location;
  std::unique_ptr<FontFace> font;
  CellScale scale;
  std::optional<std::uint32_t> cachedCode;
  std::vector<std::uint8_t> cachedOutline;

  explicit Face(FaceLocation where)
      : location(std::move(where)),
        font(FontFace::Open(location.file, location.index, location.synthesis)),
        scale(font->CellSpan()) {}

  // The encoded outline of `code`; nullptr when the glyph has no outline form.
  const std::vector<std::uint8_t>* Outline(std::uint32_t code) {
    if (cachedCode != code) {
      const std::optional<GlyphShape> shape = font->Glyph(code);
      if (!shape) return nullptr;
      cachedOutline = EncodeNativeOutline(*shape, scale);
      cachedCode = code;
    }
    return &cachedOutline;
  }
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
  if (!face_) face_ = std::make_unique<Face>(LookupFace(font_));
  return *face_;
}

std::uint32_t GlyphCanvas::GlyphOutline(std::uint32_t code, std::uint32_t bufferSize, std::uint8_t* buffer) {
  const std::vector<std::uint8_t>* outline = OpenFace().Outline(code);
  if (outline == nullptr) return kError;
  const std::vector<std::uint8_t>& bytes = *outline;
  if (bufferSize == 0) return static_cast<std::uint32_t>(bytes.size());
  const std::size_t written = std::min<std::size_t>(bufferSize, bytes.size());
  std::copy_n(bytes.begin(), written, buffer);
  return static_cast<std::uint32_t>(written);
}

int GlyphCanvas::CharWidth(std::uint32_t code) {
  Face& face = OpenFace();
  const std::optional<GlyphShape> shape = face.font->Glyph(code);
  return shape ? face.scale.ToPixels(shape->advance) : 0;
}

}  // namespace hollowtype
