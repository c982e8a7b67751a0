#pragma once

#include "lettering/drawing_point.h"
#include "outline/outline_types.h"

namespace hollowtype {

// Maps a glyph point to drawing units, in extended precision and in this order:
//   X = (p.x * Scale) * WidthFactor + E + pen.x,  E = (p.y * Scale) * Oblique rounded to a double
//   Y = p.y * Scale + pen.y
DrawingPoint GlyphToDrawing(GlyphPoint p, const OutlineSettings& settings, PenPosition pen);

}  // namespace hollowtype
