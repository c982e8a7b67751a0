#pragma once

#include <functional>
#include <string_view>

#include "geometry/plane_geometry.h"
#include "hatch/hatch_crossings.h"
#include "hatch/hatch_family.h"
#include "lettering/lettering_sink.h"

namespace hollowtype {

// The hatching of a glyph, in two steps. For each glyph:
//   HatchFamily family = MakeHatchFamily(input, pen.x, pen.y, scale, widthFactor);
//   HatchCrossings crossings;
//   for each contour: CollectHatchCrossings(contour, family, crossings);
//   EmitHatchLines(crossings, family, sink, layer);   // after the glyph's contours

// Receives one hatch piece from `a` to `b`, `a` being the end nearer to the
// start of its hatch line.
using HatchPieceSink = std::function<void(const ExtendedPoint& a, const ExtendedPoint& b)>;

// Fills the glyph by the even-odd rule: hatch line by hatch line (line 0
// first), its crossings ordered by their distance from the line's start and
// joined first with second, third with fourth, ... A line with an odd number
// of crossings gets nothing; a pair 0.001 or less apart gives nothing.
void JoinHatchCrossings(const HatchCrossings& crossings, const HatchFamily& family, const HatchPieceSink& sink);

// JoinHatchCrossings handing the glyph's pieces, when there are any, to
// `sink` on `layer` (as LINEs in a DXF file).
void EmitHatchLines(const HatchCrossings& crossings, const HatchFamily& family, LetteringSink& sink,
                    std::string_view layer);

}  // namespace hollowtype
