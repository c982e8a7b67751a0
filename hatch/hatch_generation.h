#pragma once

#include <functional>
#include <string_view>

#include "dxf/dxf_lines.h"
#include "hatch/hatch_crossings.h"
#include "hatch/hatch_family.h"
#include "hatch/plane_geometry.h"

namespace hollowtype {

// The hatching of a glyph, in two steps. For each glyph:
//   HatchFamily family = MakeHatchFamily(input, pen.x, pen.y, scale, widthFactor);
//   HatchCrossings crossings;
//   for each contour: CollectHatchCrossings(contour, family, crossings);
//   EmitHatchLines(crossings, family, lines, layer);   // after the glyph's POLYLINEs

// Receives one hatch piece from `a` to `b`, `a` being the end nearer to the
// start of its hatch line.
using HatchPieceSink = std::function<void(const TAcadPoint& a, const TAcadPoint& b)>;

// Fills the glyph by the even-odd rule: hatch line by hatch line (line 0
// first), its crossings ordered by their distance from the line's start and
// joined first with second, third with fourth, ... A line with an odd number
// of crossings gets nothing; a pair 0.001 or less apart gives nothing.
void JoinHatchCrossings(const HatchCrossings& crossings, const HatchFamily& family, const HatchPieceSink& sink);

// JoinHatchCrossings writing each piece as a LINE on `layer`.
void EmitHatchLines(const HatchCrossings& crossings, const HatchFamily& family, DxfLines& lines,
                    std::string_view layer);

}  // namespace hollowtype
