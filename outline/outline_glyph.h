#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "dxf/dxf_lines.h"
#include "hatch/hatch_generation.h"
#include "outline/drawing_target.h"
#include "outline/glyph_source.h"
#include "outline/outline_types.h"

namespace hollowtype {

// What the glyph engine reads besides the character and its placement: where
// the entities go and the states of the window's switches at the moment of
// the call.
struct GlyphOutput {
  GlyphSource& glyphs;
  DxfLines& dxf;
  std::string_view layerName;
  bool writingDxf = false;
  bool drawingMode = false;
  DrawingTarget* drawing = nullptr;   // probed per glyph in drawing mode
  bool noOutline = false;             // 輪郭線不要
  std::optional<HatchInput> hatch;    // set while ﾊｯﾁﾝｸﾞする is checked
};

// Turns the glyph of `code` into one closed POLYLINE per contour at `pen`,
// followed by the glyph's hatch LINEs. Appends nothing while the run is not
// writing. Throws InvalidCoordinateError when a point cannot be written.
void OutlineGlyph(GlyphOutput& output, std::uint32_t code, PenPosition pen, const OutlineSettings& settings);

}  // namespace hollowtype
