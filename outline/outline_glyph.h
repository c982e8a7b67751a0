#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "hatch/hatch_family.h"
#include "lettering/lettering_sink.h"
#include "outline/glyph_source.h"
#include "outline/outline_types.h"

namespace hollowtype {

// What the glyph engine reads besides the character and its placement: where
// the lettering goes and whether it is outlined and hatched.
struct GlyphOutput {
  GlyphSource& glyphs;
  LetteringSink& sink;
  std::string_view layerName;
  bool noOutline = false;           // hatch lines only
  std::optional<HatchInput> hatch;  // set: hatch the glyph
};

// Turns the glyph of `code` into one closed contour per outline contour at
// `pen`, followed by the glyph's hatch pieces. Throws InvalidCoordinateError
// when a point cannot be written.
void OutlineGlyph(GlyphOutput& output, std::uint32_t code, PenPosition pen, const OutlineSettings& settings);

// The same for a glyph already loaded (the Create run loads each glyph once,
// for its advance and its outline).
void OutlineGlyph(GlyphOutput& output, const GlyphRecord& glyph, PenPosition pen, const OutlineSettings& settings);

}  // namespace hollowtype
