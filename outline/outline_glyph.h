#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "hatch/hatch_family.h"
#include "lettering/lettering_sink.h"
#include "outline/glyph_source.h"
#include "outline/intellicad_probe.h"
#include "outline/outline_types.h"

namespace hollowtype {

// What the glyph engine reads besides the character and its placement: where
// the lettering goes and the states of the window's switches at the moment of
// the call.
struct GlyphOutput {
  GlyphSource& glyphs;
  LetteringSink& sink;
  std::string_view layerName;
  bool writingDxf = false;
  bool drawingMode = false;
  IntelliCadProbe* probe = nullptr;  // asked at every glyph in drawing mode
  bool noOutline = false;            // 輪郭線不要
  std::optional<HatchInput> hatch;   // set while ﾊｯﾁﾝｸﾞする is checked
};

// Turns the glyph of `code` into one closed contour per outline contour at
// `pen`, followed by the glyph's hatch pieces. Loads and hands over nothing
// while the run is not writing. Throws InvalidCoordinateError when a point
// cannot be written.
void OutlineGlyph(GlyphOutput& output, std::uint32_t code, PenPosition pen, const OutlineSettings& settings);

// The same for a glyph already loaded (the Create run loads each glyph once,
// for its advance and its outline).
void OutlineGlyph(GlyphOutput& output, const GlyphRecord& glyph, PenPosition pen, const OutlineSettings& settings);

}  // namespace hollowtype
