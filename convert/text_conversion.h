#pragma once

#include <memory>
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
#include "text/program_error.h"

namespace hollowtype {

// TEXT entities to convert use styles without a TrueType font, and no font
// was given for them. The message names the styles.
class MissingFontError : public ProgramError {
 public:
  MissingFontError(const std::string& message, std::vector<std::string> styles)
      : ProgramError(ErrorKind::kBadInput, message), styles_(std::move(styles)) {}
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
  // Characters a font lacks are drawn from a font that has them; off, they
  // get the font's default glyph.
  bool fontFallback = true;
  // The TEXTs of block definitions are lettered in their blocks too, and
  // the ATTRIBs that show their value as plain text where they stand (the
  // ATTRIB kept, hidden, for its value); off, they are counted only.
  bool blocks = false;
};

class ByteSink;
class TextConversion;

// A drawing with its TEXT entities converted, decided and counted but not
// yet made: the lettering is made as the drawing is written and never held
// whole, however large it is. It refers to the drawing, the options and the
// glyph sources it was planned with, which must outlive it.
class ConvertedDrawing {
 public:
  explicit ConvertedDrawing(std::unique_ptr<const TextConversion> conversion);
  ConvertedDrawing(ConvertedDrawing&&) noexcept;
  ~ConvertedDrawing();

  const ConversionReport& Report() const;
  // Whether the conversion changes the drawing: some TEXT is lettered.
  bool Changes() const { return !Report().converted.empty(); }
  // Writes the converted drawing, lettering each TEXT again as it goes: the
  // drawing's bytes up to the lettering, the lettering as it is made, then
  // the rest, the lettered TEXT entities left out. Throws DrawingEditError
  // (a value binary DXF cannot store) with part of it written.
  void WriteTo(ByteSink& sink) const;

 private:
  std::unique_ptr<const TextConversion> conversion_;
};

// Plans the replacement of every model-space TEXT entity within the limits
// by hollow lettering: in the TEXT's font (its style's TrueType typeface,
// bold and italic), height, width factor, oblique angle, mirroring and layer,
// placed by its alignment as CAD programs place it, with its rotation, by the
// rule every conversion follows (LetteringRequest, LetteringOrigin); the TEXT
// is deleted. A TEXT whose extrusion is 0,0,-1 is lettered in its own plane,
// which the drawing sees mirrored. TEXT entities that cannot be lettered stay
// and are reported with the reason: among them those with a value that is
// not a number, a string that does not decode, or the handle of an entity
// before them. Everything else in the drawing stays as it was.
// With `blocks`, the TEXTs of ordinary block definitions are lettered alike
// inside their blocks (in the block's own coordinates, so every INSERT shows
// the lettering), and the plain ATTRIBs of INSERTs in the model space and in
// those blocks where they stand, each ATTRIB made invisible, not deleted.
// The lettering is made once here, counted and not kept, and once more as
// the result is written. `readFontFile` finds the faces of the font files
// styles name; `glyphs` gives the glyphs of each font.
//
// Throws TextSelectionError for a --handle that names no TEXT to convert,
// MissingFontError when TEXT entities need the fallback font and there is
// none, DrawingEditError when the lettering cannot be added to the drawing.
ConvertedDrawing PlanConversion(const Drawing& drawing, const ConversionOptions& options,
                                const FontFileReader& readFontFile, GlyphSources& glyphs);

// The conversion PlanConversion plans, made in `drawing` as a whole or not at
// all, for callers that go on with the drawing in memory.
ConversionReport ConvertTexts(Drawing& drawing, const ConversionOptions& options, const FontFileReader& readFontFile,
                              GlyphSources& glyphs);

}  // namespace hollowtype
