#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "convert/conversion_report.h"
#include "convert/glyph_sources.h"
#include "convert/text_selection.h"
#include "create/text_lettering.h"
#include "drawing/drawing.h"
#include "drawing/text_style_font.h"
#include "fonts/glyph_canvas.h"

namespace hollowtype {

// TEXT entities to convert use styles without a TrueType font, and no font
// was given for them. The message names the styles.
class MissingFontError : public std::runtime_error {
 public:
  MissingFontError(const std::string& message, std::vector<std::string> styles)
      : std::runtime_error(message), styles_(std::move(styles)) {}
  const std::vector<std::string>& Styles() const { return styles_; }

 private:
  std::vector<std::string> styles_;
};

struct ConversionOptions {
  TextLimits limits;
  LetteringChoices lettering;
  // The font of TEXT entities whose style has no TrueType font (an SHX font,
  // a font file this machine lacks, a style the drawing does not have).
  std::optional<CanvasFont> fallbackFont;
  // Aligned TEXT entities (centred, right-aligned, fitted, ...) are placed
  // by their insertion point (group 10) as if they were left-aligned on the
  // baseline; otherwise they are skipped.
  bool alignedAtInsertionPoint = false;
  // Characters a font lacks are drawn from a font that has them; off, they
  // get the font's default glyph.
  bool fontFallback = true;
};

// Replaces every model-space TEXT entity within the limits by hollow
// lettering: in the TEXT's font (its style's TrueType typeface, bold and
// italic), height, width factor, oblique angle, mirroring and layer, at its
// insertion point with its rotation, by the rule every conversion follows
// (LetteringRequest); the TEXT is deleted. TEXT entities that cannot be
// lettered stay and are reported with the reason: among them those with a
// value that is not a number, a string that does not decode, or the handle
// of an entity before them. Everything else
// in the drawing stays as it was; the edit is made as a whole or not at all.
// `readFontFile` finds the faces of the font files styles name; `glyphs`
// gives the glyphs of each font.
//
// Throws TextSelectionError for a --handle that names no TEXT to convert,
// MissingFontError when TEXT entities need the fallback font and there is
// none, DrawingEditError when the lettering cannot be added to the drawing
// (EditTooLargeError when it is more than one edit may add).
ConversionReport ConvertTexts(Drawing& drawing, const ConversionOptions& options, const FontFileReader& readFontFile,
                              GlyphSources& glyphs);

}  // namespace hollowtype
