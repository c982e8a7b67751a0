#include "convert/glyph_sources.h"

namespace hollowtype {

GlyphCanvas& GlyphCanvases::For(const CanvasFont& font) {
  std::unique_ptr<GlyphCanvas>& canvas = canvases_[font];
  if (!canvas) canvas = std::make_unique<GlyphCanvas>(font);
  return *canvas;
}

}  // namespace hollowtype
