#include "convert/glyph_sources.h"

namespace hollowtype {

GlyphCanvas& GlyphCanvases::For(const CanvasFont& font) {
  std::unique_ptr<GlyphCanvas>& canvas = canvases_[{font.faceName, font.bold, font.italic, font.fallback}];
  if (!canvas) canvas = std::make_unique<GlyphCanvas>(font);
  return *canvas;
}

}  // namespace hollowtype
