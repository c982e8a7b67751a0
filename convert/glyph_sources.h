#pragma once

#include <map>
#include <memory>
#include <string>

#include "fonts/glyph_canvas.h"
#include "outline/glyph_source.h"

namespace hollowtype {

// The glyphs a conversion letters in: one source for each font, kept as long
// as the provider lives, so that a front end may look at what each font gave.
class GlyphSources {
 public:
  virtual ~GlyphSources() = default;
  virtual GlyphSource& For(const CanvasFont& font) = 0;
};

// A glyph canvas for each font, opened when the font is first asked for.
class GlyphCanvases final : public GlyphSources {
 public:
  GlyphCanvas& For(const CanvasFont& font) override;

 private:
  std::map<CanvasFont, std::unique_ptr<GlyphCanvas>> canvases_;
};

}  // namespace hollowtype
